/*
 * Turns reward codes into picture names and picks out codes 2 to 5 as props, with no state of its
 * own.
 */
#include "screens/MyReward.h"

std::string MyReward::RewardSprite(int type) {
  switch (type) {
    case RewardType_Diamond: return "icon_diamond_medium";
    case RewardType_Prop_BricksCut: return "Icon_plane_small";
    case RewardType_Prop_RowCut: return "Icon_flat_small";
    case RewardType_Prop_AddBall: return "icon_addball_small";
    case RewardType_Prop_BallLife: return "icon_bouncex2_small";
    case RewardType_Prop_AddIron: return "Icon_iron_small";
    case RewardType_Prop_RandomProp: return "img_dice_small";
    case RewardType_Prop_SuperAim: return "Img_AimProp_small";
    case RewardType_Prop_MoveUp: return "Icon_time_small";
    case RewardType_Life: return "Icon_Physic_small";
    // Codes 11 to 16 end here along with unknown numbers, so a caller must expect an empty name,
    // for example for RewardType_Skin.
    default: return {};
  }
}

bool MyReward::IsProp(int type) {
  return type == RewardType_Prop_BricksCut || type == RewardType_Prop_RowCut || type == RewardType_Prop_AddBall ||
         type == RewardType_Prop_BallLife;
}
