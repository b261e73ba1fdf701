#pragma once
// The in-level gift: one of seventeen gifts drawn at random, taken for 80 diamonds or a rewarded
// video (on level 11 always the board clearer, free). The gift acts on the board or the launcher
// once the dialog has closed; closing also removes the opened box and opens the next queued one.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipGetGameGift : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipGetGameGift")
 public:
  static constexpr int mAdd50Ball = 0;
  static constexpr int mAddBallTwo = 1;
  static constexpr int mAddBallThree = 2;
  static constexpr int mAddBallFour = 3;
  static constexpr int mAddBlackHoleCross = 4;
  static constexpr int mAddBoomBallThree = 5;
  static constexpr int mAddBoomBallPower = 6;
  static constexpr int mAddBoomBall = 7;
  static constexpr int mAddLaserColumnBall = 8;
  static constexpr int mAddLaserCrossBall = 9;
  static constexpr int mAddLaserRowBall = 10;
  static constexpr int mAddSnowBall = 11;
  static constexpr int mAddBoom = 12;
  static constexpr int mAddCrossWall = 13;
  static constexpr int mAddClearUp = 14;
  static constexpr int mAddPropsBox = 15;
  static constexpr int mAddAroundBall = 16;
  static constexpr int kGiftCount = 17;
  static constexpr int kPrice = 80;
  static constexpr int kFreeClearUpLevel = 11;
  static constexpr int kAddBalls = 50;
  static constexpr int kAddSpecialBalls = 10;
  // Drawn twice as often as the others.
  static constexpr std::array<int, 11> kExtraDraw{0, 1, 2, 3, 4, 8, 9, 10, 12, 15, 16};

  std::vector<engine::Ref<engine::SceneObject>> mGifts;
  engine::Ref<engine::Text> textPropName;
  engine::Ref<engine::SceneObject> mLight;
  engine::Ref<engine::SceneObject> mUseButton, mBuyButton, mWatchAdButton;
  int giftIndex = 0;

  void BeforeShow() override;
  void Close(bool playAnim) override;

  void BtnUse();
  void BtnBuy();
  void BtnWatchAd();
  void SetRandomGift();
  void SetPropNameText();
  void LogAnalysis(const std::string& action);
  void SetUseGift();
  void ShowStore();

  // The gift for a draw list position (0 to 27).
  static int GiftOfDraw(int index);
  static std::string ShownName(int gift);
  static std::string AnalyticsName(int gift);
  // What a taken gift does to the level on screen.
  static void ApplyGift(int gift);
};
