/*
 * Reads the command line into an AppConfig. Parse goes through the arguments from left to right,
 * writes settings into out as it meets them and stops at the first bad one, so earlier settings
 * stay written after a failure. A repeated flag overwrites its earlier value. The caller should
 * pass an empty error, because several messages are set only when it is empty.
 */
#include "engine/core/AppConfig.h"

#include <charconv>
#include <cstring>

namespace engine {

AppConfig& AppConfig::Current() {
  static AppConfig config;
  return config;
}

namespace {
// Screenshots draw into a surface of the screen's size; a mistyped size must not ask for gigabytes.
constexpr int kMaxScreenSide = 8192;

// The whole text must be a number in range: "12x", an empty text and an overflowing value all
// fail. For "12x" out has already become 12, so callers must not use it after a failure.
template <class T>
bool ParseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

bool AppConfig::Parse(int argc, char** argv, AppConfig& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Moves i onto the value, so the loop's own ++i then lands on the next flag.
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = "missing value after " + flag;
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--editor") {
      out.editor = true;
    } else if (flag == "--frames") {
      // 0 is accepted and runs no frames. Running until quit is had by leaving the flag out, since
      // negative counts are refused.
      if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0) {
        // Keeps the more exact "missing value" message if the helper has set it.
        if (error.empty()) error = "bad --frames value";
        return false;
      }
    } else if (flag == "--seed") {
      uint32_t s = 0;
      if (!value(v) || !ParseNumber(v, s)) {
        if (error.empty()) error = "bad --seed value";
        return false;
      }
      out.seed = s;
    } else if (flag == "--now") {
      int64_t s = 0;
      if (!value(v) || !ParseNumber(v, s)) {
        if (error.empty()) error = "bad --now value";
        return false;
      }
      out.now = s;
    } else if (flag == "--level" || flag == "--bonus") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1) {
        if (error.empty()) error = "bad " + flag + " value (want a level number from 1)";
        return false;
      }
      if (flag == "--level") out.level = n;
      else out.bonus = n;
      // Tests whether both are present, whichever came first on the command line.
      if (out.level && out.bonus) {
        error = "--level and --bonus cannot be given together";
        return false;
      }
    } else if (flag == "--screen") {
      if (!value(v)) return false;
      std::string s = v;
      auto x = s.find('x');
      int w = 0, h = 0;
      // "720x1280" splits into 720 and 1280. "720x1280x2" fails because its second part, "1280x2",
      // is not entirely a number.
      if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), w) ||
          !ParseNumber(s.substr(x + 1).c_str(), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
          h > kMaxScreenSide) {
        error = "bad --screen value (want WxH, each side 1..8192)";
        return false;
      }
      out.screenWidth = w;
      out.screenHeight = h;
    } else if (flag == "--data-dir" || flag == "--assets" || flag == "--log" || flag == "--script" ||
               flag == "--dump-state" || flag == "--screenshot") {
      if (!value(v)) return false;
      if (flag == "--data-dir") out.dataDir = v;
      else if (flag == "--assets") out.assetsDir = v;
      else if (flag == "--log") out.logFile = v;
      else if (flag == "--script") out.scriptFile = v;
      else if (flag == "--dump-state") out.dumpStateFile = v;
      else out.screenshotFile = v;
    } else {
      error = "unknown flag " + flag;
      return false;
    }
  }
  return true;
}

}  // namespace engine
