/*
 * Finds and reads input texts, writes outputs after checking the target, and takes delimited text
 * apart and joins it again. Failures come back as an empty optional or false, and the write path
 * also logs the reason. The byte overload of WriteWhole hands over to the text one, so the folder
 * and target checks live in one place. Nothing here keeps state between calls.
 */
#include "tools/dev/DevFiles.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace devtools {

std::optional<std::string> ReadResource(const std::string& root, const std::string& name) {
  // The bare name comes last, so "a.csv" is tried as "a.csv.txt" and "a.csv.csv" before it is
  // opened as given.
  for (const char* ext : {".txt", ".csv", ""}) {
    const std::string path = engine::Files::Join(root, name + ext);
    if (engine::Files::IsFile(path)) return engine::Files::ReadText(path);
  }
  return std::nullopt;
}

bool WriteWhole(const std::string& path, std::string_view text) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!engine::Files::IsFolder(folder)) {
    engine::Log::Error("Output folder does not exist: " + folder);
    return false;
  }
  std::string why;
  if (!engine::Files::IsReplaceableOutput(path, &why)) {
    engine::Log::Error("Cannot replace " + path + ": " + why);
    return false;
  }
  if (!engine::Files::Write(path, text)) {
    engine::Log::Error("Cannot write " + path);
    return false;
  }
  return true;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // An empty buffer is refused here, while the text overload accepts an empty string.
  if (bytes.empty()) {
    engine::Log::Error("Nothing to write to " + path);
    return false;
  }
  return WriteWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a "\r" directly before "\n" is dropped; a lone one stays in the line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(text[i]);
    }
  }
  // What follows the last "\n" is always a line, so "a\n" gives "a" and "", and empty text gives
  // one empty line.
  lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::vector<std::string> NonEmpty(const std::vector<std::string>& parts) {
  std::vector<std::string> kept;
  for (const std::string& p : parts)
    if (!p.empty()) kept.push_back(p);
  return kept;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::optional<int> ParseWhole(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n')) ++start;
  size_t end = text.size();
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  text = text.substr(start, end - start);
  // from_chars does not accept a leading plus.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow sets ec, and leftover characters leave ptr short of the end, so "12a" is refused
  // rather than read as 12.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace devtools
