#pragma once
// The column beam a brick flashes when a column-laser (or cross-laser) ball strikes it; made
// once per brick cell and replayed on later strikes.
//   EffectRowLaser* beam = EffectRowLaser::Create(&brick->transform());  beam->ShowLaser();
#include "engine/core/Component.h"
#include "engine/tween/TweenComponent.h"

class EffectColumnLaser : public engine::Component {
  ENGINE_TYPE_NAME("EffectColumnLaser")
 public:
  engine::TweenComponent* mColumnLaserAnimation = nullptr;

  static EffectColumnLaser* Create(engine::Transform* parent);
  void HideLaser();
  void ShowLaser();
  // Bricks make the beam straight from its template: it starts flat.
  void Awake() override { HideLaser(); }
};
