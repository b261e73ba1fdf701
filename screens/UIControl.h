#pragma once
// The central interface controller: one scene object reached through gUIControl. It holds the
// parameters of the level being played (every other part reads them here), steps along the one
// sequence of normal and bonus levels, and answers the board's requests for effects.
//   UIControl::gUIControl->SetCurrentGameLevel(12, *DataLevelManager::Instance()->GetLevelInfo(12, false));
// Start-up, the openers of the pop-ups and the views are added by their own screens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/levels/LevelRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/core/Callback.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
class CanvasScaler;
}
class UIGameLevel;  // the in-game screen, which owns the board and the launcher
class UILoadingScene;
class UIHome;
class UILevel;
class UITipGameLevel;
namespace Qov {
class AdBase;
}
class QovView;
class UIFloatDialog;
struct QovReward;

class UIControl : public engine::Component {
  ENGINE_TYPE_NAME("UIControl")
 public:
  static constexpr int kEditorLevelId = 45;
  static constexpr int kBallSpeed = 12;
  static constexpr float kBoardColumns = 11.0f;
  static constexpr int kVideoGiftDiamonds = 50;
  static constexpr int kDownloadGiftDiamonds = 10;

  // Empty until the controller's start publishes it, and again once it is gone.
  static inline UIControl* gUIControl = nullptr;
  // The level asked for on the command line does not exist (the run then ends with code 2).
  static inline bool levelRefused = false;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  UIGameLevel* uiGameLevel = nullptr;
  engine::Ref<engine::Component> uiLevel, uiSkin, uiStore;

  int32_t mGameLevelId = 0;
  int32_t mGameColorful = 0;
  std::string mGameLevelBrickType;
  std::string mGameLevelBrickValue;
  std::string mGameLevelColorHex;
  int32_t mGameLevelTargetScore = 0;
  int32_t mGameLevelBallCount = 0;
  int32_t mGameLevelRowCount = 0;
  int32_t mGameLevelColumnCount = 0;
  float mGameLevelScaleRate = 1.0f;
  int32_t mGameMode = 1;
  int32_t mBallSpeed = kBallSpeed;
  bool isEditorMode = false;
  std::vector<engine::SpritePtr> mSkins;

  // The start-up: the canvases matched to the screen when the controller wakes, then a sequence
  // that loads the game one step a frame behind the loading view and picks the first screen.
  engine::Ref<engine::Canvas> adCanvas;
  engine::Ref<engine::CanvasScaler> adCanvasScaler;
  engine::Ref<UILoadingScene> uiLoadingScene;
  engine::Ref<UIHome> uiHome;
  engine::Ref<engine::Component> uiQuest;
  bool isMatchWidth = false;
  float Rate = 1.0f;
  int32_t mLoadingProgress = 0;
  bool isGetGameGift = false;
  bool needShowDailyLogin = false;
  // --level / --bonus: that level is already playing: the start sequence loads behind it and shows no first screen.
  bool openedAtStart = false;

  // width / height below this matches the canvas to the width.
  static constexpr float kMatchWidthBelow = 0.56251f;
  static constexpr int kTargetFrameRate = 60;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool isPause) override;
  void CheckCanvasScalerMatch();
  // The match and rate for a screen of that shape (width / height).
  static void ScreenMatch(float aspect, bool& matchWidth, float& rate);
  // Run by the loading view at 100: the first screen and the once-a-start steps.
  void LoadingComplete();
  void ControlGameMusic(bool isOn);
  void OnAdEvent(Qov::AdBase* ad, int adEvent);
  UILevel* GetLevelView() const;
  void InitDailyDraw();
  // The "records" section of the state dump.
  nlohmann::ordered_json DumpRecords() const;

  // Makes this the published controller (the first step of its start).
  void Publish();
  void OnDestroy() override;

  void SetCurrentGameLevel(int id, const LevelInfo& levelinfo);
  // Test play: the editor cache's level text as level 45.
  void SetEditorLevel();
  // Steps to the entry after the current level; false when that is a normal level already finished.
  bool SetNextGameLevel();
  // Row `row` of the type grid held by an open start dialog; none while no start dialog is open.
  std::optional<std::vector<int32_t>> GetRowBrickType(int row) const;
  void RefreshColorLevelButton();
  void UpdateCionsCount();

  // The last pop-up of each kind its opener made; empty again once that pop-up is gone.
  engine::Ref<QovView> uiTipDailyLogin, uiTipOption, uiTipPause, uiTipContinue, uiTipLose, uiTipLoseLife, uiTipWin,
      uiGetGiftAds, uiGetGiftDownloads, uiTipGetGameGift, uiGuide, uiTipUnlock, uiNewSkin, uiTipGameLevel,
      uiTipColorfulGameLevel, uiTipProp, uiTipPropGuide, uiTipPay, uiNoDiamond, uiSkinPayConfirm, uiPayConfirm,
      uiTipDailyDraw, uiTipLifeShop, uiRate, uiTipVideoAddDiamond, uiVideoUnavailable, uiTipStartOldGame, uiTipVipGift,
      uiTipDiamondLottery;

  // Pop-up openers: at most one pop-up of each kind is open; a request while one is open is
  // dropped. A pop-up class that is not in the game yet is logged and nothing opens.
  void ShowTipLifeShop();
  void ShowVideoUnavailable();
  void ShowTipGetGift(int giftnum, int type, bool showdouble, Callback<> closeCb);
  void ShowTipGetGift(const std::vector<QovReward>& rewards, bool showdouble, Callback<> closeCb);
  void ShowPayConfirm(const std::string& desc, int price, Callback<> confirmCallback, bool playAni);
  void ShowGuide();
  void ShowTipPropGuide(int levelid);
  void ShowTipVipGift();
  void ShowRate();
  void ShowTipDiamondLottery(int diamondget, int diamondmax, int diamondmin, Callback<> closecb);
  void ShowTipNewSkin(int themeid);
  void ShowDailyLogin(bool isbegin);
  void ShowTipOption();
  void ShowTipPause();
  void ShowTipContinue();
  void ShowTipLose();
  void ShowTipLoseLife(int style);
  void ShowTipWin();
  void ShowNoDiamond();
  void ShowUnlockStage(int star);
  void ShowTipProp(int levelid);
  void ShoTipPay(Callback<> cb);
  void ShowGetGameGift();
  void ShowTipVideoAddDiamond();
  void ShowTipDailyDraw();
  void ShowTipStartOldGame();
  void ShowTipGameLevelAuto();
  void ShowTipGameLevelRetry();
  void ShowTipGameLevelManual(int levelid, int colcount, int rowcount, int levelRank, const std::string& brickType,
                              int colorful, const std::string& brickColor);
  // The skin offer after a first win; false (nothing open) when the offer's pop-up is not there.
  bool ShowSkinPayConfirm(int themeId, const std::pair<std::string, int>& price, int kind, bool showtipgame);
  // The skin's unlock pop-up; its buy (or video) and trial buttons run the callbacks once it has closed.
  bool ShowSkinPayConfirm(int themeId, const std::pair<std::string, int>& price, int kind, bool showtipgame,
                          Callback<> confirmCallback, Callback<> tryCallback);
  // The rewarded-video openers: the callback runs only for a video watched to the end; callers
  // ask whether one is ready first.
  void ShowVideoToPay(Callback<> videoFinishedCallback);
  // A rewarded video; watched to the end it gives the 50-diamond gift and counts a store video.
  void ShowVideoOpen();
  // The diamond gifts after a video or a download: the diamonds are credited even when their
  // pop-up cannot open, as a watched video always pays.
  void ShowSpecialAdsGetGift();
  void ShowAdsGetGift();
  void ShowDownloadsGetGift();

  // What the in-game screen asks of the screens that come with their own issues.
  void SetStoreShowPage(int isProp);
  void SetTipToRetryToGame();
  // The level map's follow-up after a win (first win or not) and after quitting a level.
  void SetTipToGameState();
  void SetTipToQuit(bool quit);
  void SetEditorCacheScore(int score);

  // Effects the board and the pieces ask for, sized for the current board.
  void ShowBrickBreakEffect(engine::Vec3 position, engine::Color color);
  void ShowAddBallBreakEffect(engine::Vec3 position);
  void ShowAddCoinBreakEffect(engine::Vec3 position);
  void ShowFlyText(engine::Vec3 position, const std::string& text);
  // Interface effects over the board, under the canvas; each goes 0.8 s later.
  void ShowBomb(engine::Vec3 position);
  void ShowRowLaserEffect(engine::Vec3 position);
  void ShowColumnEffect(engine::Vec3 position);
  void ShowCrossLaserEffert(engine::Vec3 position);
  // Deletes the rocket and ice flights still over the board (on undo).
  void ClearEffect();
  // The board's scale for the level now set (mGameLevelScaleRate).
  float EffectScale() const;

  // The "screen" section of the state dump: open views and pop-ups, bottom to top.
  nlohmann::ordered_json DumpScreen() const;

  // Sets the level and opens the in-game screen on it, resuming the saved board when it belongs
  // to this level. False (logged) when there is no such level or no in-game screen.
  bool PlayLevel(int id, bool colorful);

 private:
  UITipGameLevel* OpenStartDialog(bool colorful, const char* opener);
  // The common opener steps; the created pop-up, not shown yet, or null when the request is
  // dropped or the class is not in the game.
  UIFloatDialog* OpenTip(engine::Ref<QovView>& slot, const char* className, const char* opener,
                         void (*sound)() = nullptr);
  void OpenAndShow(engine::Ref<QovView>& slot, const char* className, const char* opener, void (*sound)() = nullptr);

 public:
  // The gift pop-up of the diamond gifts (shared by the three of them).
  void OpenTipForGift(engine::Ref<QovView>& slot, const char* opener, int diamonds);

 private:
  engine::Transform* EffectParent() const;
};
