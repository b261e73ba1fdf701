/*
 * Appends to text files by reading the old text, adding the new lines in memory and writing the
 * whole file again. WriteNewLine and AppendLines share that path, while WriteNewFile drops the old
 * text. LineOutput groups lines by file and passes each group to the WriteCSV singleton on Commit;
 * the groups are not cleared, so a second Commit would append them again.
 */
#include "tools/dev/WriteCSV.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tools/dev/DevFiles.h"

namespace {

constexpr const char* kWriteSuccess = "Write Success!!!";

bool AppendWhole(const std::string& path, const std::string& name, const std::vector<std::string>& lines, bool replace) {
  const std::string file = engine::Files::Join(path, name);
  std::string text;
  if (!replace && engine::Files::IsFile(file)) {
    std::optional<std::string> old = engine::Files::ReadText(file);
    // An existing file that cannot be read stops the append, since going on would replace its old
    // lines with the new ones alone.
    if (!old) {
      engine::Log::Error("Cannot read " + file);
      return false;
    }
    text = std::move(*old);
  }
  for (const std::string& line : lines) text += line + "\n";
  if (!devtools::WriteWhole(file, text)) return false;
  // Logs once per line, as the same number of WriteNewLine calls would.
  for (size_t i = 0; i < lines.size(); ++i) engine::Log::Write(kWriteSuccess);
  return true;
}

}  // namespace

bool WriteCSV::WriteNewLine(const std::string& path, const std::string& name, const std::string& data,
                            const std::function<void()>& finished) {
  if (!AppendWhole(path, name, {data}, false)) return false;
  // Runs only after a successful write, and an empty function is allowed.
  if (finished) finished();
  return true;
}

bool WriteCSV::WriteNewFile(const std::string& path, const std::string& name, const std::vector<std::string>& data) {
  const std::string file = engine::Files::Join(path, name);
  std::string text;
  for (const std::string& line : data) text += line + "\n";
  if (!devtools::WriteWhole(file, text)) return false;
  engine::Log::Write(kWriteSuccess);
  return true;
}

bool WriteCSV::AppendLines(const std::string& path, const std::string& name, const std::vector<std::string>& lines) {
  return AppendWhole(path, name, lines, false);
}

void LineOutput::Add(const std::string& folder, const std::string& name, std::string line) {
  for (File& f : files_) {
    if (f.folder == folder && f.name == name) {
      f.lines.push_back(std::move(line));
      return;
    }
  }
  // The first line for a file opens its group, so Commit writes the files in the order they were
  // first named.
  files_.push_back({folder, name, {std::move(line)}});
}

bool LineOutput::Commit() {
  // Every folder is checked before the first file changes.
  for (const File& f : files_) {
    if (!engine::Files::IsFolder(f.folder)) {
      engine::Log::Error("Output folder does not exist: " + f.folder);
      return false;
    }
  }
  WriteCSV* writer = WriteCSV::Instance();
  for (const File& f : files_)
    if (!writer || !writer->AppendLines(f.folder, f.name, f.lines)) return false;
  return true;
}
