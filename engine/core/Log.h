#pragma once
// The engine log: plain lines to stderr and, when opened, to a file (--log FILE).
// Game code writes here directly; the framework log adds its own time and tag first.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);     // one line, newline added
  static void Warning(std::string_view line);   // same stream; kept separate for filtering in tests
  static void Error(std::string_view line);

  static bool OpenFile(const std::string& path);  // appends; false when it cannot be opened
  static void CloseFile();

  // Whole log on/off (the framework turns it off when every level is switched off).
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Echo to stderr (tests turn it off to keep output short; default on).
  static void SetStderr(bool on);

  // Every line written also goes to this sink while set (tests capture lines this way).
  using Sink = std::function<void(std::string_view)>;
  static void SetSink(Sink sink);
};

}  // namespace engine
