#pragma once
// The label that shows the power of a power ball (2, 3 or 4) on the brick it strikes. Made once
// per brick at the first such strike and left where it was first placed.
//   EffectTextHit::Create(&brick->transform(), contactPoint)->Show(power - 2);
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"

class EffectTextHit : public engine::Component {
  ENGINE_TYPE_NAME("EffectTextHit")
 public:
  static constexpr int kLabels = 3;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.1f;

  std::array<engine::TextRenderer*, kLabels> mTexts{};
  bool isShowing = false;
  int32_t currentIndex = 0;

  static EffectTextHit* Create(engine::Transform* parent, engine::Vec3 position);
  void Show(int index);
  // The brick calls these by name, one per power.
  void ShowPower0() { Show(0); }
  void ShowPower1() { Show(1); }
  void ShowPower2() { Show(2); }

 private:
  engine::TweenHandle fade_;
};
