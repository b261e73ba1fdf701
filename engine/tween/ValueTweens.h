#pragma once
// Tweens of any value through a getter and a setter, and delayed calls. The target object
// keeps them alive: once it is destroyed the setter is never called again. A null target
// makes an unbound tween (only for values that outlive every scene object).
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

TweenHandle DOValue(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
TweenHandle DOValue(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float duration);
TweenHandle DOValue(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration);
// All four channels.
TweenHandle DOColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float duration);
// The alpha channel only; the colour channels are read fresh at every step.
TweenHandle DOFade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
                   float duration);

struct DOVirtual {
  // Runs callback once after `delay` seconds (scaled game time unless ignoreTimeScale),
  // unless the owner is destroyed first.
  static TweenHandle DelayedCall(float delay, std::function<void()> callback, Object* owner,
                                 bool ignoreTimeScale = false);
  // Calls onValue every step with a value going from `from` to `to`.
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue,
                           Object* owner);
};

}  // namespace engine
