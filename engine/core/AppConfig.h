#pragma once
// Run settings from the command line, read by every engine part that needs them.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppConfig {
  bool headless = false;         // --headless: no window, no audio device, virtual clock
  int64_t frames = -1;           // --frames N: stop after N frames (-1: run until quit)
  std::string dataDir;           // --data-dir DIR (empty: the default data folder)
  std::string assetsDir;         // --assets DIR (empty: the shipped folder of the build)
  std::optional<uint32_t> seed;  // --seed N
  std::optional<int64_t> now;    // --now SECONDS: wall clock start, Unix seconds
  std::string logFile;           // --log FILE
  bool editor = false;           // --editor: the editor profile
  int screenWidth = 720;         // --screen WxH
  int screenHeight = 1280;
  std::string scriptFile;        // --script FILE
  std::string dumpStateFile;     // --dump-state FILE
  std::string screenshotFile;    // --screenshot FILE
  std::optional<int> level;      // --level N: open this main (or endless) level at once
  std::optional<int> bonus;      // --bonus N: open this bonus level at once

  // The settings of this run; tests may change them before starting the loop.
  static AppConfig& Current();

  // Parses the game's flags; on a bad flag returns false and sets error.
  static bool Parse(int argc, char** argv, AppConfig& out, std::string& error);
};

}  // namespace engine
