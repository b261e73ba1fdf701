#pragma once
// The bomb flash over the board: created at scale 0, grows, fades and destroys itself 0.8 s
// after it was shown. The controller creates it when a bomb brick explodes.
//   UIEFBomb* bomb = UIEFBomb::Creat(canvas); bomb->ShowBombAnimtion(position);
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

class UIEFBomb : public engine::Component {
  ENGINE_TYPE_NAME("UIEFBomb")
 public:
  // The flash's size at board scale 1, interface units.
  static constexpr float kSize = 300.0f;

  engine::RectTransform* mRectTransform = nullptr;

  static UIEFBomb* Creat(engine::Transform* parent);
  // The flash's size follows the board scale.
  void SetScale();
  void ShowBombAnimtion(engine::Vec3 position);
};
