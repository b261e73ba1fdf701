/*
 * Supplies the tweens that move, scale, rotate, jump or lead a Transform along a path. The DO
 * functions choose the property, axes and options and create one of three tween classes through
 * Tweens::Create. TransformTween and JumpTween build on ValueTween's start and end values, while
 * PathTween builds its own curve at startup and samples it on each render. The tweens hold a plain
 * pointer to the Transform, whose address also serves as the target that DOKill passes on.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenInternal.h"

namespace engine {
namespace {

enum class Prop { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };
// One bit per axis, so masks combine with |; kAll is 1 + 2 + 4.
enum Axis : unsigned { kX = 1, kY = 2, kZ = 4, kAll = 7 };

Vec3 ReadProp(const Transform& t, Prop p) {
  switch (p) {
    case Prop::Position: return t.position();
    case Prop::LocalPosition: return t.localPosition();
    case Prop::LocalScale: return t.localScale();
    case Prop::EulerAngles: return t.eulerAngles();
    case Prop::LocalEulerAngles: return t.localEulerAngles();
  }
  return {};
}

void WriteProp(Transform& t, Prop p, Vec3 v) {
  switch (p) {
    case Prop::Position: t.SetPosition(v); break;
    case Prop::LocalPosition: t.SetLocalPosition(v); break;
    case Prop::LocalScale: t.SetLocalScale(v); break;
    case Prop::EulerAngles: t.SetEulerAngles(v); break;
    case Prop::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
  }
}

Vec3 Masked(Vec3 base, Vec3 v, unsigned mask) {
  if (mask & kX) base.x = v.x;
  if (mask & kY) base.y = v.y;
  if (mask & kZ) base.z = v.z;
  return base;
}

// Returns an end angle equivalent to to, at most half a turn from from. Going from 350 to 10, fmod
// gives -340, which becomes 20, so the result is 370. The end may therefore lie outside 0 to 360,
// which lets plain interpolation cross the wrap.
float ShortWay(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d;
}

TweenKind KindOf(Prop p) {
  switch (p) {
    case Prop::Position:
    case Prop::LocalPosition: return TweenKind::Move;
    case Prop::LocalScale: return TweenKind::Scale;
    default: return TweenKind::Rotate;
  }
}

class TransformTween : public ValueTween<Vec3> {
 public:
  TransformTween(Transform& t, Prop prop, unsigned mask, Vec3 to, float duration, RotateMode mode = RotateMode::Fast)
      : ValueTween<Vec3>(KindOf(prop), &t, to, duration), transform_(&t), prop_(prop), mask_(mask), mode_(mode) {}

 protected:
  Vec3 Read() override { return ReadProp(*transform_, prop_); }
  void Write(const Vec3& v) override {
    // With a partial mask the current value is read again at every write, so the other axes keep
    // whatever something else has set. This lets an X tween and a Y tween run on the same
    // Transform together.
    WriteProp(*transform_, prop_, mask_ == kAll ? v : Masked(ReadProp(*transform_, prop_), v, mask_));
  }
  void AdjustEnds() override {
    // Axes outside the mask end where they start, replacing the filler zeros from the single-axis
    // functions: start (1, 2, 3) and end (5, 0, 0) with kX give (5, 2, 3).
    end_ = Masked(start_, end_, mask_);
    const bool angles = prop_ == Prop::EulerAngles || prop_ == Prop::LocalEulerAngles;
    // Only absolute Fast rotations are shortened. From 0 to 720 they do not turn at all, while
    // another mode or a relative tween keeps the end as it is. This must follow the masking, so
    // that unused axes get a difference of zero.
    if (angles && mode_ == RotateMode::Fast && !relative()) {
      end_ = {ShortWay(start_.x, end_.x), ShortWay(start_.y, end_.y), ShortWay(start_.z, end_.z)};
    }
  }

 private:
  Transform* transform_;
  Prop prop_;
  unsigned mask_;
  RotateMode mode_;
};

class JumpTween : public ValueTween<Vec3> {
 public:
  JumpTween(Transform& t, bool local, Vec3 to, float power, int jumps, float duration)
      : ValueTween<Vec3>(TweenKind::Jump, &t, to, duration), transform_(&t), local_(local), power_(power),
        jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  Vec3 Read() override { return local_ ? transform_->localPosition() : transform_->position(); }
  void Write(const Vec3& v) override {
    if (local_) {
      transform_->SetLocalPosition(v);
    } else {
      transform_->SetPosition(v);
    }
  }
  // Adds the hop height to the value ValueTween computes, so the ground line still runs from start
  // to end. A zero duration counts as finished, which also avoids dividing by it.
  void Render(double /*from*/, double to, int loop, bool /*jump*/) override {
    Vec3 v = ValueAt(to, loop);
    float t = duration_ > 0 ? static_cast<float>(to / duration_) : 1.0f;
    float e = EaseAt(t);
    // Each hop is a parabola in eased time: up like OutQuad, down like InQuad.
    float p = e * static_cast<float>(jumps_);
    // Keeps the fraction within the current hop. With two jumps, e = 0.25 gives p = 0.5 and the
    // full height power_, and e = 0.5 gives p = 0, back on the ground.
    p -= std::floor(p);
    // An ease that overshoots 1 would otherwise begin an extra hop beyond the target.
    if (e < 1.0f) v.y += power_ * 4.0f * p * (1.0f - p);
    Write(v);
  }

 private:
  Transform* transform_;
  bool local_;
  float power_;
  int jumps_;
};

class PathTween : public Tween {
 public:
  PathTween(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options)
      : Tween(TweenKind::Path, &t), transform_(&t), waypoints_(std::move(waypoints)), options_(options) {
    duration_ = duration > 0 ? duration : 0;
  }

 protected:
  // The path is built here and not in the constructor, so it begins where the Transform is when
  // the tween starts. Relative waypoints are each offset from that start, not from the previous
  // waypoint: start x = 1 with waypoints 2 and 3 gives 3 and 4.
  void Startup() override {
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    Vec3 start = options_.local ? transform_->localPosition() : transform_->position();
    points.push_back(start);
    for (const Vec3& w : waypoints_) points.push_back(relative() ? start + w : w);
    path_ = CatmullRomPath(std::move(points), options_.closed);
  }

  void Render(double /*from*/, double to, int /*loop*/, bool /*jump*/) override {
    float t = duration_ > 0 ? static_cast<float>(to / duration_) : 1.0f;
    float e = EaseAt(t);
    // Evaluate clamps its argument, so an overshooting ease waits at the end of the path instead
    // of passing it.
    Vec3 p = path_.Evaluate(e);
    if (options_.local) {
      transform_->SetLocalPosition(p);
    } else {
      transform_->SetPosition(p);
    }
    if (options_.orientToPath) {
      Vec3 d = path_.Tangent(e);
      // Without a usable direction in the XY plane the rotation is left alone; atan2(0, 0) would
      // give 0 and snap it.
      if (d.x * d.x + d.y * d.y > 1e-12f) {
        // Only z is replaced, so the local x and y angles are kept. Travel straight up gives 90
        // degrees plus the offset.
        Vec3 euler = transform_->localEulerAngles();
        euler.z = std::atan2(d.y, d.x) * kRad2Deg + options_.orientOffset;
        transform_->SetLocalEulerAngles(euler);
      }
    }
  }

 private:
  Transform* transform_;
  std::vector<Vec3> waypoints_;
  PathOptions options_;
  CatmullRomPath path_;
};

TweenHandle Make(Transform& t, Prop prop, unsigned mask, Vec3 to, float duration, RotateMode mode = RotateMode::Fast) {
  return Tweens::Create<TransformTween>(t, prop, mask, to, duration, mode);
}

}  // namespace

TweenHandle DOMove(Transform& t, Vec3 to, float duration) { return Make(t, Prop::Position, kAll, to, duration); }
// The zeros are fillers for axes outside the mask and never become targets, because AdjustEnds
// overwrites them with the start. The other single-axis functions rely on the same step.
TweenHandle DOMoveX(Transform& t, float to, float duration) {
  return Make(t, Prop::Position, kX, {to, 0, 0}, duration);
}
TweenHandle DOMoveY(Transform& t, float to, float duration) {
  return Make(t, Prop::Position, kY, {0, to, 0}, duration);
}
TweenHandle DOMoveZ(Transform& t, float to, float duration) {
  return Make(t, Prop::Position, kZ, {0, 0, to}, duration);
}
TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration) {
  return Make(t, Prop::LocalPosition, kAll, to, duration);
}
TweenHandle DOLocalMoveX(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalPosition, kX, {to, 0, 0}, duration);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalPosition, kY, {0, to, 0}, duration);
}
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalPosition, kZ, {0, 0, to}, duration);
}

TweenHandle DOMoveExclusive(Transform& t, Vec3 to, float duration, bool local) {
  // Must run before the new tween is created, so that the kill cannot reach that one.
  Tweens::KillMovesOf(&t);
  return local ? DOLocalMove(t, to, duration) : DOMove(t, to, duration);
}

TweenHandle DOScale(Transform& t, Vec3 to, float duration) { return Make(t, Prop::LocalScale, kAll, to, duration); }
TweenHandle DOScale(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalScale, kAll, {to, to, to}, duration);
}
TweenHandle DOScaleX(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalScale, kX, {to, 0, 0}, duration);
}
TweenHandle DOScaleY(Transform& t, float to, float duration) {
  return Make(t, Prop::LocalScale, kY, {0, to, 0}, duration);
}

TweenHandle DORotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return Make(t, Prop::EulerAngles, kAll, to, duration, mode);
}
TweenHandle DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return Make(t, Prop::LocalEulerAngles, kAll, to, duration, mode);
}
TweenHandle DOLocalRotateZ(Transform& t, float to, float duration, RotateMode mode) {
  return Make(t, Prop::LocalEulerAngles, kZ, {0, 0, to}, duration, mode);
}

TweenHandle DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
  return Tweens::Create<JumpTween>(t, false, to, jumpPower, numJumps, duration);
}
TweenHandle DOLocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
  return Tweens::Create<JumpTween>(t, true, to, jumpPower, numJumps, duration);
}

TweenHandle DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  // An empty list still creates a tween, so the caller gets a handle as usual; its path is the
  // start point alone. The check has to come before waypoints is moved from.
  if (waypoints.empty()) Log::Warning("Tween: DOPath without waypoints stays in place");
  return Tweens::Create<PathTween>(t, std::move(waypoints), duration, options);
}
TweenHandle DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  // options is a by-value copy, so setting local here does not alter the caller's.
  options.local = true;
  return DOPath(t, std::move(waypoints), duration, options);
}

// Returns the result of Tweens::Kill, matched by the same address the tween constructors hand to
// their base class.
int DOKill(Transform& t, bool complete) { return Tweens::Kill(&t, complete); }

}  // namespace engine
