#pragma once
// The eight in-game props as the dialogs show them: the bar's picture, one line on what it does
// and the level it opens at, in the order the unlock dialog compares opening levels.
#include "data/records/DataProps.h"

namespace propart {

struct Art {
  const char* sprite;
  const char* text;
  int openLevel;
};

inline constexpr Art kProps[] = {
    {"Textures/UI/Icon_plane_small", "Halve the rank of every brick!", DataProps::cutvalueLevelOpen},
    {"Textures/UI/Icon_flat_small", "Break the two bottom rows of bricks!", DataProps::cutrowLevelOpen},
    {"Textures/UI/icon_addball_small", "50 more balls in the next shot!", DataProps::addballLevelOpen},
    {"Textures/UI/icon_bouncex2_small", "Every ball bounces back once more!", DataProps::doublelifeLevelOpen},
    {"Textures/UI/Icon_time_small", "Every brick goes up one line!", DataProps::moveUpLevelOpen},
    {"Textures/UI/img_dice_small", "Random props on the board!", DataProps::randomPropLevelOpen},
    {"Textures/UI/Icon_iron_small", "A line of iron bricks at the bottom!", DataProps::addIronLevelOpen},
    {"Textures/UI/Img_AimProp_small", "A longer aim line for the level!", DataProps::superAimLevelOpen},
};

}  // namespace propart
