#pragma once
// The ranges the records' counts are used in. Stored values outside them (an edited or damaged
// save) are pulled in when a record loads, and sums saturate instead of wrapping, so no count the
// game adds to or multiplies can overflow.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace records {

// Diamonds, lives, props, play counts, quest progress and scores: far above anything earned in
// play, far enough below the 32-bit limit that a sum of two always fits in 64 bits.
inline constexpr int kMaxCount = 1'000'000'000;

inline int ClampCount(int64_t value, int64_t low = 0, int64_t high = kMaxCount) {
  return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

// a + b kept within [low, high].
inline int AddCount(int a, int64_t b, int64_t low = 0, int64_t high = kMaxCount) {
  b = std::clamp<int64_t>(b, -(int64_t{1} << 40), int64_t{1} << 40);
  return ClampCount(static_cast<int64_t>(a) + b, low, high);
}

// a - b for clock readings of any size: saturates at the 64-bit limits.
inline int64_t ElapsedSeconds(int64_t now, int64_t since) {
  int64_t out = 0;
  if (__builtin_sub_overflow(now, since, &out))
    return now > since ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

}  // namespace records
