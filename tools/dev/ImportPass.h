#pragma once
// What the import tools share: the folder their text resources are read from, the folder that
// stands for the project's resource folder they write into, and how an operation ends.
#include <optional>
#include <string>
#include <vector>

#include "tools/dev/WriteCSV.h"

struct ImportPass {
  std::string inputRoot;   // text resources by name, "LevelCombine/RZDLevel" -> <inputRoot>/LevelCombine/RZDLevel.txt
  std::string outputRoot;  // stands for "Assets/Resources"
  bool running = false;
  bool passFailed = false;

  // The lines of a text resource; none (logged, the operation fails) when it is missing.
  std::optional<std::vector<std::string>> Lines(const std::string& name);
  // The lines without the empty text after the final line end (which is no level).
  std::optional<std::vector<std::string>> LevelLines(const std::string& name);
  // Its non-empty lines.
  std::optional<std::vector<std::string>> NonEmptyLines(const std::string& name);
  std::string OutFolder(const std::string& sub) const;

  void Begin();
  // Logs the reason and marks the operation failed; nothing it made is written.
  void Fail(const std::string& why);
  // Writes what the operation made; false when it failed before or the write fails.
  bool Finish(LineOutput& out);
};
