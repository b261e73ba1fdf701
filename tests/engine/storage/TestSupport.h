#pragma once
// Helpers shared by the storage, web and platform tests.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace testutil {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Collects engine log lines while alive (and keeps them off stderr).
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() {
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
  }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace testutil
