#pragma once
// A collected in-level gift: the box jumps to the gift slot and waits in the board's queue; at
// a turn end the board opens it: it flies to the middle, lights up and plays its opening, whose
// event opens the in-level gift pop-up.
//   AnimationGetGameGift* box = AnimationGetGameGift::Create(board, at); box->PlayGetAni();
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Animation;
class SceneObject;
}

class AnimationGetGameGift : public engine::Component {
  ENGINE_TYPE_NAME("AnimationGetGameGift")
 public:
  // The gift slot, in the board's space.
  static constexpr engine::Vec3 kSlot{-309, -396, 0};
  static constexpr float kBaseJumpPower = 200.0f;
  static constexpr float kOpenSeconds = 1.0f;

  engine::SceneObject* mLight1 = nullptr;
  engine::SceneObject* mLight2 = nullptr;
  engine::SceneObject* mGift = nullptr;
  engine::Animation* aniGift = nullptr;
  engine::AnimationCurve dropCurve;

  static AnimationGetGameGift* Create(engine::Transform* parent, engine::Vec3 worldPosition);
  // The jump's height and length from the box's place to the slot.
  static float JumpPower(engine::Vec3 from);
  static float JumpSeconds(engine::Vec3 from);
  void PlayGetAni();
  void PlayOpenAni();
  void Delete();
};
