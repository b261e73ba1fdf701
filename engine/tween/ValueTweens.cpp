/*
 * Makes tweens that read and write a value through functions given by the caller. DOValue, DOColor
 * and DOFade go through MakeValue(), which refuses a missing getter or setter, to a FunctionTween,
 * whose Read() and Write() serve the start, end and easing work of ValueTween. DOVirtual::Float
 * needs only a setter and supplies its own getter, while DelayedCall uses a tween that writes
 * nothing and just lets time pass.
 */
#include "engine/tween/ValueTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenInternal.h"

namespace engine {
namespace {

template <class T>
class FunctionTween : public ValueTween<T> {
 public:
  FunctionTween(TweenKind kind, Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                float duration)
      : ValueTween<T>(kind, target, to, duration), get_(std::move(get)), set_(std::move(set)) {}

 protected:
  // Startup() calls this only when no start value was set, so the getter is asked when the tween
  // starts, not when it is made.
  T Read() override { return get_(); }
  void Write(const T& v) override { set_(v); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
};

// The wait is the tween's duration, with negative seconds taken as 0. Render() has nothing to
// write; the useful part is the completion callback.
class DelayTween : public Tween {
 public:
  DelayTween(Object* owner, float seconds) : Tween(TweenKind::Delay, owner) { duration_ = seconds > 0 ? seconds : 0; }

 protected:
  void Render(double, double, int, bool) override {}
};

template <class T>
TweenHandle MakeValue(TweenKind kind, Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                      float duration, const char* what) {
  // Calling an empty std::function throws, so the lack is caught here, before a tween exists that
  // would call it during an update.
  if (!get || !set) {
    Log::Warning(std::string("Tween: ") + what + " without a getter or setter not started");
    return {};
  }
  return Tweens::Create<FunctionTween<T>>(kind, target, std::move(get), std::move(set), to, duration);
}

}  // namespace

TweenHandle DOValue(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
  return MakeValue<float>(TweenKind::Value, target, std::move(get), std::move(set), to, duration, "DOValue");
}

TweenHandle DOValue(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float duration) {
  return MakeValue<Vec2>(TweenKind::Value, target, std::move(get), std::move(set), to, duration, "DOValue");
}

TweenHandle DOValue(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration) {
  return MakeValue<Vec3>(TweenKind::Value, target, std::move(get), std::move(set), to, duration, "DOValue");
}

TweenHandle DOColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float duration) {
  return MakeValue<Color>(TweenKind::Color, target, std::move(get), std::move(set), to, duration, "DOColor");
}

TweenHandle DOFade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
                   float duration) {
  // The wrappers below are never empty themselves, so they would hide a missing function from
  // MakeValue(). Passing nulls leads to its usual warning and empty handle.
  if (!get || !set) return MakeValue<float>(TweenKind::Fade, target, nullptr, nullptr, toAlpha, duration, "DOFade");
  std::function<float()> getAlpha = [get] { return get().a; };
  // Reading the whole colour again before each write keeps changes made to red, green and blue
  // meanwhile. Fading alpha from 1 to 0, a step eased to 0.25 writes 0.75 and leaves the rest as
  // just read.
  std::function<void(float)> setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return MakeValue<float>(TweenKind::Fade, target, std::move(getAlpha), std::move(setAlpha), toAlpha, duration,
                          "DOFade");
}

TweenHandle DOVirtual::DelayedCall(float delay, std::function<void()> callback, Object* owner,
                                   bool ignoreTimeScale) {
  TweenHandle h = Tweens::Create<DelayTween>(owner, delay);
  h.SetUpdate(ignoreTimeScale).SetEase(Ease::Linear).OnComplete(std::move(callback));
  return h;
}

TweenHandle DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onValue,
                             Object* owner) {
  if (!onValue) {
    Log::Warning("Tween: DOVirtual::Float without a callback not started");
    return {};
  }
  // The getter returns the captured start, so Read() and the SetFrom below agree on the same
  // value.
  auto h = Tweens::Create<FunctionTween<float>>(TweenKind::Value, owner, [from] { return from; },
                                                std::move(onValue), to, duration);
  h.SetFrom(from);
  return h;
}

}  // namespace engine
