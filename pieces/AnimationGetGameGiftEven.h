#pragma once
// On the box of AnimationGetGameGift: its opening clip's event opens the in-level gift pop-up.
#include "engine/core/Component.h"

class AnimationGetGameGiftEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationGetGameGiftEven")
 public:
  void ShowGetGameGift();
};
