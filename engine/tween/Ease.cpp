/*
 * Turns linear progress into eased progress by formula, looks up eases by name, and evaluates
 * keyframed curves. EaseValue is a pure function of the ease and t, while the name functions scan
 * one shared table. AnimationCurve keeps its keys and their automatic-slope flags in two parallel
 * vectors. Its key-taking constructor and both AddKey overloads finish in SortKeys, which restores
 * time order and refreshes the automatic slopes, so Evaluate can rely on sorted keys and ready
 * tangents.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// The in-out form halves its output, so it needs a stronger pull to dip as far: InBack and
// InOutBack both reach about -0.1 below the start.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same steepness n, which equals d * d, so the pieces meet at height 1 on
// each boundary. The added constants are the low points of the rebounds. For t = 0.5 the second
// piece applies: t becomes about -0.0455 and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

struct EaseEntry {
  Ease ease;
  std::string_view name;
};

// A new Ease value needs a row here as well as a case in EaseValue; without the row its name does
// not parse and EaseName reports it as "Linear".
constexpr EaseEntry kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold outside ASCII.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // In the second half u runs from 1 down to 0, mirroring the first half. Both give 0.5 at the
    // middle, and t = 0.75 gives u = 0.5 and 1 - 0.125 = 0.875. The cubic, quartic and quintic
    // forms work alike, with factors 4, 8 and 16 making their halves meet at 0.5.
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u / 2.0f;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * u / 2.0f;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * u * u / 2.0f;
    }
    // The power is still 2^-10, about 0.001, at t = 0, so the exact start is returned separately.
    // OutExpo has the same gap at its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The max keeps a t slightly outside [0, 1] from giving sqrt a negative number and returning
    // NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u))) / 2.0f;
      }
      float u = -2.0f * t + 2.0f;
      return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) / 2.0f;
    }
    // The sine repeats every 0.3 of t while the power grows towards the end. At t = 1 the sine is
    // -1 and the formula gives 1, so the upper guard causes no jump.
    case Ease::InElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float c = 2.0f * kPiF / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float c = 2.0f * kPiF / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    // At t = 0.5 the sine is -1 and both powers are 1, so either branch gives 0.5 and the halves
    // join.
    case Ease::InOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float c = 2.0f * kPiF / 4.5f;
      float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    // The in-bounce is the out-bounce turned around in both time and value, so the constants live
    // only in OutBounce.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, for instance one cast from a number; it is
  // treated as linear.
  return t;
}

// On failure out is left untouched, so it must not be read unless the result is true. Case is
// ignored, but spaces are not trimmed.
bool TryParseEase(std::string_view name, Ease& out) {
  for (const EaseEntry& e : kNames) {
    if (SameName(e.name, name)) {
      out = e.ease;
      return true;
    }
  }
  return false;
}

Ease EaseByName(std::string_view name, Ease fallback) {
  Ease e;
  if (TryParseEase(name, e)) return e;
  Log::Warning("Tween: unknown ease \"" + std::string(name) + "\", using " + std::string(EaseName(fallback)));
  return fallback;
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
  for (const EaseEntry& e : kNames) {
    if (e.ease == ease) return e.name;
  }
  return "Linear";
}

// The flags are sized from keys_ after it has taken over the argument, which relies on keys_ being
// declared before autoTangent_. False flags keep the caller's tangents.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)), autoTangent_(keys_.size(), false) {
  SortKeys();
}

void AnimationCurve::AddKey(const Keyframe& key) {
  keys_.push_back(key);
  autoTangent_.push_back(false);
  SortKeys();
}

void AnimationCurve::AddKey(float time, float value) {
  // The zero slopes are placeholders; the flag pushed next makes SortKeys replace them.
  keys_.push_back({time, value, 0, 0});
  autoTangent_.push_back(true);
  SortKeys();
}

// Sorts indices instead of keys so that each flag moves with its key. The sort is stable, so keys
// sharing a time keep their insertion order. Slopes are recomputed for the whole curve because a
// new key changes its neighbours' slopes too.
void AnimationCurve::SortKeys() {
  std::vector<size_t> order(keys_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys_[a].time < keys_[b].time; });
  std::vector<Keyframe> keys;
  std::vector<bool> autos;
  for (size_t i : order) {
    keys.push_back(keys_[i]);
    autos.push_back(autoTangent_[i]);
  }
  keys_ = std::move(keys);
  autoTangent_ = std::move(autos);
  // Slopes of automatic keys follow their neighbours so the curve passes through smoothly.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (!autoTangent_[i]) continue;
    float slope = 0;
    // An inner key takes the slope between its two neighbours: with (0, 0), (1, 5), (2, 4) the
    // middle one gets (4 - 0) / 2 = 2. End keys use their single neighbour, a lone key stays flat,
    // and coinciding times give 0 instead of a division by zero.
    if (i > 0 && i + 1 < keys_.size()) {
      float dt = keys_[i + 1].time - keys_[i - 1].time;
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
    } else if (i + 1 < keys_.size()) {
      float dt = keys_[i + 1].time - keys_[i].time;
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
    } else if (i > 0) {
      float dt = keys_[i].time - keys_[i - 1].time;
      slope = dt > 0 ? (keys_[i].value - keys_[i - 1].value) / dt : 0;
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time, so among keys sharing a time the last one starts the
  // segment. That makes a step: with values 1 and 5 both at time 1, evaluating at 1 gives 5.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. Between
  // flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With both tangents equal to the chord's slope, the Hermite segment becomes a straight line.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

}  // namespace engine
