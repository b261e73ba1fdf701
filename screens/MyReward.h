#pragma once
// The reward codes: what a reward record's type means, where a reward came from, and the icon
// that shows each kind. The records grant by these codes (DataUser::AddReward).
//   engine::Sprite* icon = UISpritePool::Instance()->GetUISpriteByName(MyReward::RewardSprite(reward.type));
#include <string>

class MyReward {
 public:
  static constexpr int RewardType_Diamond = 1;
  static constexpr int RewardType_Prop_BricksCut = 2;
  static constexpr int RewardType_Prop_RowCut = 3;
  static constexpr int RewardType_Prop_AddBall = 4;
  static constexpr int RewardType_Prop_BallLife = 5;
  static constexpr int RewardType_Prop_AddIron = 6;
  static constexpr int RewardType_Prop_RandomProp = 7;
  static constexpr int RewardType_Prop_SuperAim = 8;
  static constexpr int RewardType_Prop_MoveUp = 9;
  static constexpr int RewardType_Life = 10;
  // Declared, granted by nothing; 12 to 15 are reserved.
  static constexpr int RewardType_Prop_Package_1 = 11;
  static constexpr int RewardType_Skin = 16;

  // Reward sources (the mode of a store entry).
  static constexpr int RewardGet_AdVideoWatach = 1;
  static constexpr int RewardGet_DiamondBuy = 2;

  // The interface picture of a kind; empty for a code without one.
  static std::string RewardSprite(int type);
  // Only the four props of the first row of the prop bar; 6 to 9 are props too but answer false.
  static bool IsProp(int type);
};
