#pragma once
// Easing functions: progress t in [0, 1] to eased progress (Back and Elastic overshoot).
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Any function of progress; used where a tween is eased by a curve.
using EaseFunction = std::function<float(float)>;

float EaseValue(Ease ease, float t);

// "OutQuad", "outquad" and "OutQuad" all name the same ease.
bool TryParseEase(std::string_view name, Ease& out);
// Unknown names log a line and give the fallback.
Ease EaseByName(std::string_view name, Ease fallback = Ease::OutQuad);
std::string_view EaseName(Ease ease);

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key
  float outTangent = 0;  // slope leaving this key
};

// A keyframed curve with Hermite segments; outside its keys it holds the end values.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Adds a key with slopes taken from its neighbours (Catmull-Rom style); keeps keys sorted.
  void AddKey(float time, float value);
  void AddKey(const Keyframe& key);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat slopes at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

 private:
  void SortKeys();
  std::vector<Keyframe> keys_;
  std::vector<bool> autoTangent_;
};

}  // namespace engine
