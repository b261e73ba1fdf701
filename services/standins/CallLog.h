#pragma once
// What the outside analytics services were asked: each stand-in appends one JSON line per call
// it receives to "analytics-<service>.jsonl" in the data folder, in the order of the calls:
//   {"service":"firebase","kind":"event","name":"day7_login","value":null,"parameters":{"day7_login":8}}
// Tests read these files, and so does anyone checking what a build would have reported.
// A player's data folder must not grow forever: a file that would pass the cap (4 MiB) is moved
// to "<file>.1" (replacing the one moved there before) and a new one is started.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace standins {

class CallLog {
 public:
  // Parameters keep the order in which the caller gave them.
  static void Record(std::string_view service, std::string_view kind, std::string_view name,
                     std::optional<double> value, const engine::OrderedJson& parameters = engine::OrderedJson::object());

  // DataFolder()/analytics-<service>.jsonl
  static std::string FilePath(std::string_view service);
  // The recorded lines of a service, oldest first (the moved-aside file's, then the current
  // one's); lines that do not parse are skipped.
  static std::vector<engine::OrderedJson> Read(std::string_view service);
  // Empties a service's files (a fresh run).
  static void Clear(std::string_view service);

  // The same for a stand-in with a file name of its own in the data folder ("ads-mediation.jsonl").
  static void Append(std::string_view fileName, const engine::OrderedJson& line);
  static std::vector<engine::OrderedJson> ReadFile(std::string_view fileName);
  static void ClearFile(std::string_view fileName);

  static constexpr uintmax_t kDefaultMaxFileBytes = 4u << 20;
  static void SetMaxFileBytes(uintmax_t bytes);  // tests use a small cap
};

}  // namespace standins
