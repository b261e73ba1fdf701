#pragma once
// Shared by the harnesses: quiet logs, and a failed expectation that stops the run as a crash.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)once;
}

inline void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
  std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
