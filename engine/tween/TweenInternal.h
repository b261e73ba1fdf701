#pragma once
// Building blocks shared by the tween kinds; not for game code.
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Takes a tween out of the manager's list (it then plays only as part of a sequence).
std::unique_ptr<Tween> DetachTween(Tween* tween);

namespace tween_detail {

inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Scale(float a, float s) { return a * s; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

}  // namespace tween_detail

// A tween from a start value to an end value of T, read and written through Read/Write.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(TweenKind kind, Object* target, T to, float duration) : Tween(kind, target), to_(to) {
    duration_ = duration > 0 ? duration : 0;
  }

  void SetFrom(const T& from) {
    from_ = from;
    hasFrom_ = true;
    if (started()) {
      start_ = from;
      change_ = tween_detail::Sub(end_, start_);
    }
  }

 protected:
  virtual T Read() = 0;
  virtual void Write(const T& value) = 0;
  // After the start and end values are known (rotations pick their short way here).
  virtual void AdjustEnds() {}

  void Startup() override {
    start_ = hasFrom_ ? from_ : Read();
    end_ = relative() ? tween_detail::Add(start_, to_) : to_;
    AdjustEnds();
    change_ = tween_detail::Sub(end_, start_);
  }

  T ValueAt(double local, int loop) const {
    float t = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
    float e = EaseAt(t);
    // The exact end and start values at the ends, not start + change rounded.
    T v = e == 1.0f ? end_ : (e == 0.0f ? start_ : tween_detail::Add(start_, tween_detail::Scale(change_, e)));
    if (loopType() == LoopType::Incremental && loop > 0)
      v = tween_detail::Add(v, tween_detail::Scale(change_, static_cast<float>(loop)));
    return v;
  }

  void Render(double /*from*/, double to, int loop, bool /*jump*/) override { Write(ValueAt(to, loop)); }

  T to_;
  T from_{};
  T start_{};
  T end_{};
  T change_{};
  bool hasFrom_ = false;
};

}  // namespace engine
