/*
 * Holds one PCG32 generator that every draw shares, so the order of calls decides which number
 * each caller gets. Integer ranges take the high half of a 64-bit product, and float draws are
 * scaled to a closed interval. InitState restarts the sequence, while GetState and SetState save
 * and resume it.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32: with rot 0 it shifts by 0 instead of an undefined 32.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  void Seed(uint64_t seed, uint64_t stream) {
    state = 0;
    inc = (stream << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Gen() {
  static Pcg32 g = [] {
    Pcg32 p;
    p.Seed(0, 54);
    return p;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint32_t seed) { Gen().Seed(seed, 54); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference can exceed int.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's bounded draw, without modulo bias.
  uint64_t m = static_cast<uint64_t>(Gen().Next()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // Equals 2^32 mod span: for span 6 it is 4, so products whose low half is 0 to 3 are redrawn.
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(Gen().Next()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::value() { return static_cast<float>(Gen().Next() / 4294967295.0); }

float Random::Range(float min, float max) {
  const double u = Gen().Next() / 4294967295.0;
  const double r = min + (static_cast<double>(max) - min) * u;
  return std::clamp(static_cast<float>(r), std::min(min, max), std::max(min, max));
}

Random::State Random::GetState() { return {Gen().state, Gen().inc}; }

void Random::SetState(State s) {
  Gen().state = s.state;
  Gen().inc = s.inc | 1u;
}

}  // namespace engine
