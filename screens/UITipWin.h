#pragma once
// The win dialog: the stage title, the score rolled up from 0, one to three stars, the diamonds
// collected in the level flying into its counter, the bar of finished levels with its half and
// full rewards (granted on a level's first win, before they are shown), the video offer for a
// diamond lottery, and the next button back to the level map.
// Made from the template "Prefabs/UITipWin" (UITipWinScene.cpp) by UIControl::ShowTipWin.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"

class UITipWin : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipWin")
 public:
  // The half reward of bar block k is the k-th of these ball skins, up to the 230th level.
  static constexpr std::array<int, 12> kHalfRewardSkins{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36};
  static constexpr int kLastSkinLevel = 230;
  static constexpr float kBarWidth = 493.17f;
  static constexpr int kHalfDiamonds = 30;
  static constexpr int kFullDiamonds = 50;
  static constexpr float kReadySeconds = 1.5f;
  static constexpr int kScoreRollSteps = 50;
  static constexpr float kScoreRollSeconds = 0.02f;
  static constexpr int kStarFixedSteps = 10;
  static constexpr float kBarStep = 0.5f;
  static constexpr int kBarRewardCopies = 10;
  static constexpr int kBonusLow = 80;
  static constexpr int kBonusHigh = 120;

  // What the bar shows and grants for n normal levels finished.
  struct BarState {
    int position = 0;  // p, 1 to M
    int length = 0;    // M, 10 or 20
    int block = 0;     // k
    bool halfIsSkin = false;
    int skinId = 0;
    int halfAmount = 0;
    int fullAmount = 0;
  };
  static BarState Bar(int finished, bool vip);
  // Lottery base from the diamonds gained: scaled up when small, truncated to tens.
  static int LotteryBase(int gained);
  // Low and high bound of the lottery for a base (the bonus range on a bonus level).
  static std::pair<int, int> LotteryRange(int base, bool colorful);
  static int StarCount(int score, int target);
  static std::string Title(int level, bool colorful);

  engine::Ref<engine::Text> mLevelIdText;
  engine::Ref<engine::Text> mLevelScoreText;
  engine::Ref<engine::Text> textDiamond;
  std::vector<engine::Ref<engine::TweenComponent>> mStarAnimations;
  engine::Ref<engine::ParticleSystem> mFireParticle;
  engine::Ref<engine::SceneObject> mLockWatch;
  engine::Ref<engine::RectTransform> mProcess;
  engine::Ref<engine::TweenComponent> aniDiamondReward, aniDiamondVipText, aniWatchAd, aniBtnNext;
  engine::Ref<engine::SceneObject> mHalfReward, mFullReward;
  engine::Ref<engine::Text> mHalfRewardText, mFullRewardText;
  engine::Ref<engine::ParticleSystem> mHalfRewardParticle, mFullRewardParticle;
  engine::Ref<engine::SceneObject> mHalfRewardDiamond, mHalfRewardSkin;
  engine::Ref<engine::Image> mOpenSkinImgs;
  engine::Ref<engine::Text> textDiamondReward;
  engine::Ref<engine::RectTransform> transformDiamondText;
  engine::Ref<engine::RectTransform> mDiamondObject;
  engine::Ref<engine::Text> textExtraDiamond;
  engine::Ref<engine::Transform> extraDiamondIcon;
  engine::Ref<engine::Outline> outlineObtainedDiamond;
  engine::Ref<engine::RectTransform> mCenter, mRewardProgress;
  int relativeFinishLevel = 0;
  bool mDialogButtonClickReady = false;
  int obtainedDiamondValue = 0;
  int extraDiamondValue = 0;
  bool isStartRunningProgress = false;
  bool isFinishedRunningProgress = false;
  bool isDiamondTextShow = false;
  bool isColorful = false;

  void BeforeShow() override;
  void AfterShow() override;
  // Its own per-frame step: the back key does not close it.
  void Update() override {}
  virtual void PlayAnimation(engine::TweenComponent* animation, Callback<> afterPlay);

  void Next();
  void WatchVideo();
  void UpdateCoinsNum(int tempAdd);
  void PlayGetDiamondAni(engine::Vec3 from, int count);
  void DoWaitFor(float seconds, Callback<> callback);

  // The lottery range is on show and the one prize of this dialog not yet taken.
  bool LotteryOffered() const { return rangeShown_ && !lotteryUsed_; }

 private:
  void SetUpProgress();
  void Grant(bool half);
  engine::Sequence RunProgress(float from, float to);
  engine::Sequence StarsSequence(int count);
  engine::Sequence ScoreAndDiamonds(int score);
  engine::Sequence WaitThen(float seconds, Callback<> callback);
  std::string LotteryValue() const;

  BarState bar_;
  bool rangeShown_ = false;
  bool lotteryUsed_ = false;
};
