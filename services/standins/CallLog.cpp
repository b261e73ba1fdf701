/*
 * Keeps append-only logs of JSON lines in the data folder, with one older file beside each current
 * one. Service records and free-form lines differ only in how the file name and the object are
 * made; both go through the same append, read and delete helpers. One mutex covers the files and
 * the size cap, so a move aside cannot fall between another thread's reads or writes.
 */
#include "services/standins/CallLog.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace standins {
namespace {
std::mutex fileMutex;
uintmax_t maxFileBytes = CallLog::kDefaultMaxFileBytes;

std::string RotatedPath(const std::string& path) { return path + ".1"; }

std::string DataFile(std::string_view fileName) { return engine::Files::Join(engine::Files::DataFolder(), fileName); }

// Moves the file aside when adding `more` bytes would pass the cap.
void RotateIfFull(const std::string& path, uintmax_t more) {
  // A file that does not exist yet sets the error code, which below means there is nothing to
  // move.
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // With a cap of 100, a 90-byte file takes 10 more bytes and stays; 11 more move it aside first.
  // A single line longer than the cap is still written whole.
  if (ec || size + more <= maxFileBytes) return;
  std::filesystem::rename(path, RotatedPath(path), ec);
  // After a failed move the caller still appends, so the file grows past the cap rather than
  // losing the line.
  if (ec) engine::Log::Warning("stand-in: cannot move " + path + " aside: " + ec.message());
}

void AppendLine(const std::string& path, const engine::OrderedJson& line) {
  // Indent -1 keeps the object on one line, which ReadLines depends on. Invalid UTF-8 is replaced,
  // because the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
  std::lock_guard<std::mutex> lock(fileMutex);
  // The extra byte is the newline.
  RotateIfFull(path, text.size() + 1);
  // Appended and flushed per line, so a crash keeps every call made before it.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warning("stand-in: cannot append to " + path);
    return;
  }
  out << text << '\n';
  out.flush();
}

// The moved-aside file's lines, then the current one's.
std::vector<engine::OrderedJson> ReadLines(const std::string& path) {
  std::vector<engine::OrderedJson> lines;
  std::string text;
  {
    // Both files are read under one lock, so a move in between cannot skip or repeat lines;
    // parsing happens after it is released.
    std::lock_guard<std::mutex> lock(fileMutex);
    for (const std::string& file : {RotatedPath(path), path})
      if (std::optional<std::string> part = engine::Files::ReadText(file)) text += *part;
  }
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (std::optional<engine::OrderedJson> j = engine::JsonParse(line)) lines.push_back(std::move(*j));
  }
  return lines;
}

void DeleteFiles(const std::string& path) {
  std::lock_guard<std::mutex> lock(fileMutex);
  engine::Files::Delete(path);
  engine::Files::Delete(RotatedPath(path));
}

}  // namespace

void CallLog::SetMaxFileBytes(uintmax_t bytes) {
  std::lock_guard<std::mutex> lock(fileMutex);
  maxFileBytes = bytes;
}

std::string CallLog::FilePath(std::string_view service) {
  return engine::Files::Join(engine::Files::DataFolder(), "analytics-" + std::string(service) + ".jsonl");
}

void CallLog::Record(std::string_view service, std::string_view kind, std::string_view name,
                     std::optional<double> value, const engine::OrderedJson& parameters) {
  engine::OrderedJson line = engine::OrderedJson::object();
  line["service"] = std::string(service);
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  line["value"] = value ? engine::OrderedJson(*value) : engine::OrderedJson(nullptr);
  // Anything but an object is recorded as an empty object, so readers can rely on the type.
  line["parameters"] = parameters.is_object() ? parameters : engine::OrderedJson::object();
  AppendLine(FilePath(service), line);
}

std::vector<engine::OrderedJson> CallLog::Read(std::string_view service) { return ReadLines(FilePath(service)); }

void CallLog::Clear(std::string_view service) { DeleteFiles(FilePath(service)); }

void CallLog::Append(std::string_view fileName, const engine::OrderedJson& line) { AppendLine(DataFile(fileName), line); }

std::vector<engine::OrderedJson> CallLog::ReadFile(std::string_view fileName) { return ReadLines(DataFile(fileName)); }

void CallLog::ClearFile(std::string_view fileName) { DeleteFiles(DataFile(fileName)); }

}  // namespace standins
