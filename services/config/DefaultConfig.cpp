/*
 * Reads a comma-separated table of default settings and serves its values as text, numbers or
 * flags. Init or InitFromText has to run first, since lookups find nothing until ready is set. For
 * a missing key GetValue answers an empty string, while the typed readers throw RemoteReadError.
 * Values go through LoggableRemoteValue on their way to the log.
 */
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "framework/core/AdUtils.h"
#include "framework/core/QovLog.h"
#include "services/config/RemoteConfigProvider.h"

namespace Qov {

std::string RemoteModeName(RemoteMode mode) {
  switch (mode) {
    case RemoteMode::Undefine: return "Undefine";
    case RemoteMode::Local: return "Local";
    case RemoteMode::Engine: return "Engine";
    case RemoteMode::Firebase: return "Firebase";
  }
  // Reached by a value outside the named modes, which is shown as its number.
  return std::to_string(static_cast<int32_t>(mode));
}

// Masks what follows app_key= in a piece and keeps the rest, empty pieces included:
// "a;app_key=xyz;;b" becomes "a;app_key=***;;b".
std::string LoggableRemoteValue(std::string_view value) {
  static constexpr std::string_view kSecret = "app_key=";
  std::string out;
  bool first = true;
  for (std::string_view piece : AdUtils::SplitKeepingEmpty(value, ';')) {
    if (!first) out += ';';
    first = false;
    out += piece.substr(0, kSecret.size()) == kSecret ? std::string(kSecret) + "***" : std::string(piece);
  }
  return out;
}

void DefaultConfig::Init() {
  const std::optional<std::string> path = engine::Files::AssetsPath(ResourceFile);
  if (!path) return;
  const std::optional<std::string> text = engine::Files::ReadText(*path);
  // A missing table never becomes ready, without a line.
  if (!text) return;
  InitFromText(*text);
}

void DefaultConfig::InitFromText(std::string_view text) {
  std::vector<std::string_view> lines = AdUtils::SplitKeepingEmpty(text, '\n');
  // A final line feed ends the last line rather than starting an empty one.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty()) {
      QovLog::Warning("default line : " + std::to_string(i) + " is empty!");
      continue;
    }
    const std::vector<std::string_view> fields = AdUtils::SplitKeepingEmpty(line, ',');
    // A line without a value field is a fault in the shipped table: skipped, with a warning.
    if (fields.size() < 3) {
      QovLog::Warning("default line : " + std::to_string(i) + " has no value field!");
      continue;
    }
    const std::string key(fields[0]);
    const std::string value(fields[2]);
    defaultParams[key] = value;
    QovLog::Debug("DefaultConfig init key: " + key + ", val: " + LoggableRemoteValue(value));
  }
  // Set even when no line was usable. The map is not cleared beforehand, so a second text is
  // merged over the first.
  ready = true;
}

std::string DefaultConfig::GetValue(const std::string& key) {
  std::string result;
  if (ready) {
    if (auto it = defaultParams.find(key); it != defaultParams.end()) result = it->second;
  }
  QovLog::Debug("DefaultConfig StringValue key: " + key + ", value: " + LoggableRemoteValue(result));
  return result;
}

namespace {
// Null covers both a table that is not ready and an unknown key. The pointer leads into
// defaultParams itself, so use it before the table changes.
const std::string* Stored(const DefaultConfig& config, const std::string& key) {
  if (!config.ready) return nullptr;
  auto it = config.defaultParams.find(key);
  return it == config.defaultParams.end() ? nullptr : &it->second;
}
}  // namespace

// A missing value and one that does not parse both throw, told apart by the message.
double DefaultConfig::DoubleValue(const std::string& key) {
  const std::string* value = Stored(*this, key);
  if (!value) throw RemoteReadError("no value for " + key);
  const std::optional<double> parsed = AdUtils::TryParserDouble(*value);
  if (!parsed) throw RemoteReadError("not a number: " + key);
  return *parsed;
}

// Only these six spellings count. "TRUE" or an empty value throws instead of reading as false.
bool DefaultConfig::BoolValue(const std::string& key) {
  const std::string* value = Stored(*this, key);
  if (!value) throw RemoteReadError("no value for " + key);
  if (*value == "true" || *value == "True" || *value == "1") return true;
  if (*value == "false" || *value == "False" || *value == "0") return false;
  throw RemoteReadError("not a flag: " + key);
}

std::string DefaultConfig::StringValue(const std::string& key) {
  const std::string* value = Stored(*this, key);
  if (!value) throw RemoteReadError("no value for " + key);
  return *value;
}

}  // namespace Qov
