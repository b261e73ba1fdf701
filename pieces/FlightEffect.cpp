/*
 * Moves an effect along a curved local path under its target, then hands over to the subclass.
 * AnimateGainReward starts both the path tween and a deletion timer, Update turns the art while
 * isPlaying is set, and OnArrival calls Arrive and then the finish callback if the target is still
 * alive.
 */
#include "pieces/FlightEffect.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/NewBrickParent.h"

namespace pieces {

void FlightEffect::AnimateGainReward(NewBrickParent* brick, Callback<> finishCallback) {
  if (!brick || brick->IsDead()) {
    engine::Log::Write(std::string(TypeName()) + ": no target to fly to");
    Delete();
    return;
  }
  target_ = engine::Ref<NewBrickParent>(brick);
  finish_ = std::move(finishCallback);
  const engine::Vec3 s = transform().localScale();
  // Keeps the world position, so the local position read next is the start point as seen from the
  // target.
  transform().SetParent(&brick->transform(), true);
  const engine::Vec3 p = transform().localPosition();
  const engine::Vec3 c = brick->GetCenterLocalPosition();
  transform().SetLocalPosition({p.x, p.y, c.z - kStartDepth});
  // With p.x = 100 and c.x = 0, d is 20 and the first waypoint lies at x = 80, 4 units higher.
  // From p.x = -100, d is -20 and it lies 4 units lower.
  const float d = (p.x - c.x) / kWaypointShare;
  const engine::Vec3 w0{p.x - d, p.y + kWaypointRise * d, c.z - kStartDepth};
  const engine::Vec3 w1{c.x, c.y, c.z - kEndDepth};
  DelayDelete(kFlightSeconds);
  transform().SetLocalScale(s);
  isPlaying = true;
  engine::Ref<FlightEffect> self(this);
  engine::DOLocalPath(transform(), {w0, w1}, kFlightSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([self] {
        if (self) self->OnArrival();
      });
}

void FlightEffect::OnArrival() {
  isPlaying = false;
  NewBrickParent* target = target_.Get();
  if (!target || target->IsDead()) {
    engine::Log::Write(std::string(TypeName()) + ": target gone, nothing to land on");
    return;
  }
  engine::Ref<FlightEffect> self(this);
  Arrive(target);
  // Moved out first, so finish_ no longer holds the callback while it runs.
  Callback<> finish = std::move(finish_);
  if (finish) finish();
}

void FlightEffect::Delete() {
  deleted_ = true;
  isPlaying = false;
  finish_ = nullptr;
  engine::DOKill(transform());
  engine::Destroy(gameObject());
}

void FlightEffect::DelayDelete(float delay) {
  if (gameObject()->activeInHierarchy()) StartSequence(WaitAndDelete(delay));
}

engine::Sequence FlightEffect::WaitAndDelete(float delay) {
  co_await engine::WaitSeconds(delay);
  // The timer is as long as the flight; the extra frame leaves room for the arrival to run before
  // deletion.
  co_await engine::WaitFrame();
  Delete();
}

float FlightEffect::Heading(engine::Vec2 d) {
  if (d.x == 0 && d.y == 0) return 90.0f;
  // atan2 gives -180 to 180; a move straight down yields -90 and becomes 270.
  float a = std::atan2(d.y, d.x) * engine::kRad2Deg;
  if (a < 0) a += 360.0f;
  return a;
}

void FlightEffect::Update() {
  if (!isPlaying) return;
  const engine::Vec3 now = transform().position();
  const float a = Heading({now.x - lastPosition.x, now.y - lastPosition.y});
  // The art points up when unrotated, so heading 90 means no turn.
  transform().SetLocalEulerAngles({0, 0, a - 90.0f});
  lastPosition = now;
}

void FlightEffect::OnDestroy() {
  if (isPlaying && !deleted_) engine::Log::Write(std::string(TypeName()) + ": target destroyed in flight");
}

}  // namespace pieces
