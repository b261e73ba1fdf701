#pragma once
// The game's one seedable random source (PCG32): the same seed gives the same numbers on
// every run and platform.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [minInclusive, maxExclusive); min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both included.
  static float Range(float min, float max);
  static float value();  // [0, 1], both included

  struct State {
    uint64_t state = 0;
    uint64_t inc = 0;
  };
  static State GetState();
  static void SetState(State s);
};

}  // namespace engine
