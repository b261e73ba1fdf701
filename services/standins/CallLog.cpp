#include "services/standins/CallLog.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace standins {
namespace {
std::mutex fileMutex;
}

std::string CallLog::FilePath(std::string_view service) {
  return engine::Files::Join(engine::Files::DataFolder(), "analytics-" + std::string(service) + ".jsonl");
}

namespace {

std::string DataFile(std::string_view fileName) {
  return engine::Files::Join(engine::Files::DataFolder(), fileName);
}

void AppendLine(const std::string& path, const engine::OrderedJson& line) {
  const std::string text = line.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
  std::lock_guard<std::mutex> lock(fileMutex);
  // Appended and flushed per line, so a crash keeps every call made before it.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warning("stand-in: cannot append to " + path);
    return;
  }
  out << text << '\n';
  out.flush();
}

std::vector<engine::OrderedJson> ReadLines(const std::string& path) {
  std::vector<engine::OrderedJson> lines;
  std::optional<std::string> text;
  {
    std::lock_guard<std::mutex> lock(fileMutex);
    text = engine::Files::ReadText(path);
  }
  if (!text) return lines;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (std::optional<engine::OrderedJson> j = engine::JsonParse(line)) lines.push_back(std::move(*j));
  }
  return lines;
}

}  // namespace

void CallLog::Append(std::string_view fileName, const engine::OrderedJson& line) { AppendLine(DataFile(fileName), line); }

std::vector<engine::OrderedJson> CallLog::ReadFile(std::string_view fileName) { return ReadLines(DataFile(fileName)); }

void CallLog::ClearFile(std::string_view fileName) {
  std::lock_guard<std::mutex> lock(fileMutex);
  engine::Files::Delete(DataFile(fileName));
}

void CallLog::Record(std::string_view service, std::string_view kind, std::string_view name,
                     std::optional<double> value, const engine::OrderedJson& parameters) {
  engine::OrderedJson line = engine::OrderedJson::object();
  line["service"] = std::string(service);
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  line["value"] = value ? engine::OrderedJson(*value) : engine::OrderedJson(nullptr);
  line["parameters"] = parameters.is_object() ? parameters : engine::OrderedJson::object();
  AppendLine(FilePath(service), line);
}

std::vector<engine::OrderedJson> CallLog::Read(std::string_view service) { return ReadLines(FilePath(service)); }

void CallLog::Clear(std::string_view service) {
  std::lock_guard<std::mutex> lock(fileMutex);
  engine::Files::Delete(FilePath(service));
}

}  // namespace standins
