#pragma once
// The fixture of the development tools' tests: a temporary folder with its own store, the
// fixture files copied into it (the tools append to what they read), and file helpers.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "tests/support/GameTest.h"
#include "tools/dev/cli/ToolRun.h"

namespace devtest {

class DevToolsTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    work = folder + "/work";
    std::filesystem::copy(std::string(PLINKORA_SOURCE_DIR) + "/tests/tools/dev/fixtures", work,
                          std::filesystem::copy_options::recursive);
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // Names of the entries of a folder, sorted.
  static std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The lines of a file (the text after the final line end is not a line).
  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::stringstream s(Read(path));
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
  }
  // Runs a pass sequence of `owner` to its end; the frames it took.
  static int64_t RunPass(engine::Component* owner, engine::Sequence seq) {
    return devcli::EngineSession::RunToEnd(owner, std::move(seq));
  }
  // The arguments of a command-line pass.
  static devcli::PassArgs Args(std::initializer_list<std::pair<const char*, std::string>> options) {
    devcli::PassArgs args;
    for (const auto& [k, v] : options) args.options[k] = v;
    return args;
  }

  std::string work;
};

}  // namespace devtest
