#pragma once
// A flight from a destroyed rocket or ice brick to its target brick: a short Catmull-Rom curve
// to the target's centre in 1.1 s, the art turned along the way. The flight moves under the
// target, so it lands wherever the target stands on arrival, and goes with it (no arrival,
// logged) when the target is destroyed first. EffectRocket and EffectIce differ only in what
// happens on arrival.
//   EffectRocket* r = EffectRocket::Create(canvas);  r->transform().SetPosition(from);
//   r->AnimateGainReward(target, [] { ... });
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/core/Callback.h"

class NewBrickParent;

namespace pieces {

class FlightEffect : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 1.1f;
  // The first waypoint lies this share of the horizontal way towards the target.
  static constexpr float kWaypointShare = 5.0f;
  static constexpr float kWaypointRise = 0.2f;
  // Drawn in front of the target brick.
  static constexpr float kStartDepth = 7.0f;
  static constexpr float kEndDepth = 5.0f;

  engine::Vec3 lastPosition{};
  bool isPlaying = false;

  void AnimateGainReward(NewBrickParent* brick, Callback<> finishCallback);
  // Ends the effect at once; it never arrives.
  void Delete();
  void DelayDelete(float delay);

  void Update() override;
  void OnDestroy() override;

  // The heading (degrees, counter-clockwise from +x) of a move by d; 90 when there is none.
  static float Heading(engine::Vec2 d);

 protected:
  // The arrival sound and, for a rocket, the blast at the target.
  virtual void Arrive(NewBrickParent* target) = 0;

 private:
  void OnArrival();
  engine::Sequence WaitAndDelete(float delay);

  engine::Ref<NewBrickParent> target_;
  Callback<> finish_;
  bool deleted_ = false;
};

}  // namespace pieces
