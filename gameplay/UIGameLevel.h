#pragma once
// The in-game screen: the full-screen view in which a level is played. It owns the board
// (mBoard) and the launcher (mShooter), the score, stars and counters at the top and the prop bar
// at the bottom, and runs the level's life: new or resumed start, pause under pop-ups, leaving
// for skins or the store, recall and undo, win, loss, continue, retry and give-up.
//   control->SetCurrentGameLevel(12, info);  control->uiGameLevel->Show(false);
// Made from the template "UIGameLevel" (GameLevelScene.cpp); the dialogs of the screens call
// back through GameContinue, GameRetry and GameGiveUp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIDialog.h"
#include "gameplay/GameLevelLink.h"

namespace engine {
class SceneObject;
class Transform;
class RectTransform;
class Text;
class TweenComponent;
}
class UIBoardLevel;
class UIShooterLevel;
class UIPropManage;

class UIGameLevel : public UIDialog, public GameLevelLink {
  ENGINE_TYPE_NAME("UIGameLevel")
 public:
  static constexpr int kUndoPrice = 200;
  static constexpr float kResultDelaySeconds = 0.5f;
  static constexpr float kStarBarWidth = 240.0f;
  static constexpr int kScoreRollSteps = 50;
  static constexpr float kScoreRollStepSeconds = 0.02f;
  static constexpr int kExtraBalls = 50;

  // The counter of diamonds collected in this level and the three prop animations come with the
  // interface effects, which install these. While unset the screen counts the diamonds itself and
  // a prop acts at once.
  struct DiamondCounterHooks {
    std::function<engine::Component*(engine::Transform* parent)> create;
    std::function<void(engine::Component*)> show;  // one more diamond, with its animation
    std::function<void(engine::Component*, int)> set;
    std::function<int(engine::Component*)> realDiamondCount;
  };
  static inline DiamondCounterHooks diamondCounter;
  static inline std::function<void(UIGameLevel*, Callback<>)> playRocketProp, playPlaneProp, playMoveUp;

  // Scene.
  engine::Ref<engine::SceneObject> mDragGuide0;
  UIBoardLevel* mBoard = nullptr;
  UIShooterLevel* mShooter = nullptr;
  engine::TweenComponent* mFallDownBallsButtonAnimation = nullptr;
  engine::TweenComponent* mToolBarAnimation = nullptr;
  engine::TweenComponent* FallDownBallsButtonScaleAnimation = nullptr;
  engine::Transform* aniTransform = nullptr;
  engine::Ref<engine::SceneObject> mBtnBackOpen, mBtnBackClose;
  engine::Transform* transformBtnGuide = nullptr;
  engine::Ref<engine::SceneObject> mMask;
  engine::Ref<engine::SceneObject> mFallDownButton;

  int32_t mCurrentBallsNum = 0;
  int32_t mAddCurrentBallsNum = 0;
  int32_t gameOverFloorIndex = -1;
  bool mGameOver = false;
  bool mFinishedGame = false;
  bool isAddedBalls = false;
  bool isAddedBallsOnStart = false;
  bool isDoubleLife = false;
  bool isAddIronBricks = false;
  bool isSuperAim = false;
  bool isFirstWinThisLevel = false;
  bool isUndo = false;
  bool isStartOldGame = false;
  bool isJumpToSkin = false;
  bool canFallDownBall = false;
  int32_t reviveTimes = 0;

  // Heads-up display.
  engine::Text* mRemainRow = nullptr;
  engine::Text* mScore = nullptr;
  engine::Text* mStage = nullptr;
  engine::Text* mCoin = nullptr;
  engine::Text* mCollected = nullptr;  // the diamonds of this level while no counter is installed
  engine::RectTransform* mStarProgressImage = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> mStars;
  engine::SequenceHandle mStarProgressSequence;
  int32_t mCurrentScore = 0;
  std::vector<std::vector<engine::TweenComponent*>> starsAni;
  engine::Ref<engine::Component> uiDiamondTextItem;

  // Prop bar, in its order.
  UIPropManage* mBricksCutValueProp = nullptr;
  UIPropManage* mBricksCutRowProp = nullptr;
  UIPropManage* mBricksAddBallsProp = nullptr;
  UIPropManage* mBricksDoubleLifeProp = nullptr;
  UIPropManage* mBricksMoveUpProp = nullptr;
  UIPropManage* mBricksRandomProp = nullptr;
  UIPropManage* mBricksAddIronProp = nullptr;
  UIPropManage* mBricksSpuerAim = nullptr;
  engine::RectTransform* rectTransformPropBar = nullptr;

  int mGetCurrentBallsNum() const { return mCurrentBallsNum + mAddCurrentBallsNum; }
  bool GetPauseState() const { return FloatSonCount() > 0; }
  bool GetBoardMoving() const;
  bool GetBoardWinGame() const;
  bool IsMaskShown() const;

  // View.
  void SignInFloatSonDialog(QovView* floatson) override;
  void SignOutFloatSonDialog(QovView* floatson) override;
  void BeforeShow() override;
  void AfterShow() override {}
  void InitWidgets() override;
  void Awake() override;
  void BackKey() override;
  void OnDestroy() override;

  // Level flow.
  void startNewGame();
  void StartOldGame();
  void PreSetDataState();
  void SetSavedBoardRecord();
  void SetUseAddBallPropOnStart(bool use) { isAddedBallsOnStart = use; }
  void GameContinue(const std::string& action);
  void GameRetry(bool islose);
  void GameGiveUp();
  void GameWin();
  void PauseGame();
  void HowToPlay();
  void ShowSkin();
  void ShowStore();
  void FallDownBalls();
  void Undo();
  void ClearAddNum() { mAddCurrentBallsNum = 0; }
  void CloseDragGuide();
  void ShowFallDownAni();
  void CloseFallDownAni();

  // Score, stars and counters.
  void UpdateState(int currentScore, const std::string& remainRow, bool runProgress);
  int GetLevelStar() const;
  void UpdateCoinsNum();
  void SetDiamondText(int count);

  // Props.
  void UpdatePropStates(bool isoldgame);
  void SetToolsBarVisiBle(bool show);
  void SetPropBar(int propindex);
  void BricksCutValueBuy();
  void BricksCutValueExchange();
  void BricksCutValueForbidOpen();
  void BricksCutRowBuy();
  void BricksCutRowExchange();
  void BricksCutRowForbidOpen();
  void AddBallsBuy();
  void AddBallsExchange();
  void AddballsForbidOpen();
  void DoubleLifeBuy();
  void DoubleLifeExchange();
  void DoubleLifeForbidOpen();
  void MoveUpPropBuy();
  void MoveUpPropExchange();
  void MoveUpPropForbidOpen();
  void RandomPropBuy();
  void RandomPropExchange();
  void RandomPropForbidOpen();
  void AddIronPropBuy();
  void AddIronPropExchange();
  void AddIronPropForbidOpen();
  void SuperAimPropBuy();
  void SuperAimPropExchange();
  void SuperAimPropForbidOpen();

  // What the board and its pieces ask of the screen and the launcher.
  bool IsGameOver() const override { return mGameOver; }
  void ShowGameOver() override;
  void GameOver(int overFloorIndex) override;
  void CheckGameWinAndSpeedUp() override;
  // The board reports every score change the same way: a rise rolls, a fall or a start is set.
  void UpdateScore(int score) override { UpdateState(score, "", score > mCurrentScore); }
  void ShowFinalScore(int score) override { UpdateState(score, "", true); }
  void ShowWin() override { ShowGameWin(); }
  bool IsPause() const override { return GetPauseState(); }
  bool IsFinished() const override { return mFinishedGame; }
  int GetCurrentBallCount() const override { return mCurrentBallsNum; }
  int GetDiamondCount() const override;
  void SetDiamondCount(int count) override { SetDiamondText(count); }
  void ClearUndoFlag() override { isUndo = false; }
  void ClearIronFlag() override { isAddIronBricks = false; }
  void ShowInputMask(bool shown) override;
  bool IsShooting() const override;
  float ShooterBallLocalX() const override;
  void SaveSpecialBallNum() override;
  void OnSomethingHit() override;
  void AddCurrentBallsNum(int count) override { mCurrentBallsNum += count; }
  void AddSpecialBallNum(SpecialBallNum which) override;
  void CreateFakerBall(NewBall* ball) override;
  void AddAndShowDiamondText() override;
  int ShotCount() const override;
  int BallsInFlight() const override;
  std::string PlayState() const override;

  void ShowGameWin();

 private:
  void SplitGrids(std::vector<std::vector<int32_t>>& types, std::vector<std::vector<int32_t>>& values,
                  std::vector<std::vector<std::string>>& colours) const;
  void ResetRound();
  void ShowBallText();
  void SetStarBar(int score);
  void ShowStarsUpTo(int stars, bool hideAbove);
  engine::Sequence RunStarProgress(int toScore);
  engine::Sequence WaitThen(float seconds, bool win);
  // The shared refusal of every prop button: the board is won or the level is lost.
  bool PropRefused() const;
  void LogProp(int rewardType);
  void BuyProp(const char* desc, int price, std::function<void()> action);
  void PlayPropAnimation(const std::function<void(UIGameLevel*, Callback<>)>& hook, std::function<void()> done);
  bool IsColorful() const;
  int LevelId() const;

  int diamondsCollected_ = 0;
  bool winDone_ = false;
  engine::SequenceHandle resultSequence_;
};
