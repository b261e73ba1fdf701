#pragma once
// The level map: one long winding path of tiles, five to a row, over the combined sequence of
// normal and bonus levels, with diamonds, stars, lives and the buttons of the meta-game. After a
// level it runs the follow-up its return flags ask for (stars and the next start dialog after a
// first win, the same level's start dialog after a retry, the daily login after quitting, the
// resume prompt when coming from home).
//   map->SetTipToRetry(true);  gameLevel->JumpTo(map);
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIDialog.h"
#include "framework/ui/UINBScrollView.h"

class UILevelItemGroup;

class UILevel : public UIDialog {
  ENGINE_TYPE_NAME("UILevel")
 public:
  static constexpr std::string_view Msg_UILevel_LifeRefresh = "Msg_UILevel_LifeRefresh";
  static constexpr int kRowItems = 10;
  // The start row is shifted by this much once the player is past the first row.
  static constexpr float kBeginShift = 145.0f;
  // Past this many finished levels the gift icon goes and the side buttons move up.
  static constexpr int kLateMapLevel = 994;

  engine::Ref<engine::Text> mCoin, mStar, mLife, mLifeCountDown;
  engine::Ref<UINBScrollView> uiNBScrollView;
  engine::Ref<engine::Transform> levelParent;
  engine::Ref<engine::SceneObject> mTipGetGift;
  engine::Ref<engine::RectTransform> lifeTransform, dailyBtnTransform, vipBtnTransform;
  engine::Ref<engine::SceneObject> mMask;
  bool tipToJumpToGame = false;
  bool tipToRetryToGame = false;
  bool tipToQuitToGame = false;
  bool tipToHome = false;
  bool tipToRefreshScroll = true;
  std::vector<engine::Ref<UILevelItemGroup>> uiLevelItemGroupList;
  std::vector<std::shared_ptr<DataNBItem>> dataGroupItemList;
  int32_t finishLevel = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Show(bool playAnim) override;
  void BeforeShow() override;
  void AfterShow() override;
  void BackKey() override;

  engine::Sequence AsyncInitWidgets();
  void SetTipToRetry(bool value) { tipToRetryToGame = value; }
  void SetTipToQuit(bool value) { tipToQuitToGame = value; }
  void SetTipToGameState();

  void UpdateCoinsNum();
  void UpdateElementState();
  void UpdateLifeNum();
  void UpdateQuest();

  void ShowOption();
  void ShowDailyLogin();
  void ShowDailyDraw();
  void ShowLifeShop();
  void ShowQuest();
  void ShowSkin();
  void ShowStore(bool isProp);
  void ShowVipStore();
  bool AutoShowSkinPay();

  // The map's start row and shift for `finishLevel` finished levels over these bonus positions.
  static void BeginRowOf(int finishLevel, const std::vector<int32_t>& bonusPositions, int& row, float& shift);
  // False for a tile click whose press landed while the map was still coasting (it only stops it).
  bool TakeTileClick() const { return !pressWhileMoving; }

 private:
  void BeforeShowTipNextLevel();
  void ShowTipNextLevel();
  void ShowLifeCountDown();
  void ExtendRows();
  void ShowMask(bool on);
  void ShowChild(const engine::Ref<engine::Component>& view, const char* what);

  uint64_t lifeListener = 0;
  int64_t lastMovingFrame = -10;
  bool pressWhileMoving = false;
};
