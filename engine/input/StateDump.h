#pragma once
// The state snapshot of a run (--dump-state, the script's "dump"): one JSON object with "frame"
// and "time" first, then one member per registered section in registration order. The same run
// gives the same text, byte for byte.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
 public:
  using Section = std::function<nlohmann::ordered_json()>;

  // A second registration of a name replaces the first in its place.
  static void AddSection(const std::string& name, Section section);
  static void RemoveSection(const std::string& name);
  static bool HasSection(const std::string& name);
  static void Clear();

  // A section that throws reads as null (logged).
  static nlohmann::ordered_json Build();
  // Two-space indented, with a final newline.
  static std::string Text();
  // Written whole to a temporary file, then renamed; false (logged) when it cannot be written.
  static bool WriteFile(const std::string& path);
};

}  // namespace engine
