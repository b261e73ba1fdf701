#pragma once
// The row beam a brick flashes when a row-laser (or cross-laser) ball strikes it; made
// once per brick cell and replayed on later strikes.
//   EffectRowLaser* beam = EffectRowLaser::Create(&brick->transform());  beam->ShowLaser();
#include "engine/core/Component.h"
#include "engine/tween/TweenComponent.h"

class EffectRowLaser : public engine::Component {
  ENGINE_TYPE_NAME("EffectRowLaser")
 public:
  engine::TweenComponent* mRowLaserAnimation = nullptr;

  static EffectRowLaser* Create(engine::Transform* parent);
  void HideLaser();
  void ShowLaser();
  // Bricks make the beam straight from its template: it starts flat.
  void Awake() override { HideLaser(); }
};
