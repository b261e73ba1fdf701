/*
 * Exercises the state dump from registration to disk: named sections supply JSON through
 * callbacks, Build places their values after the frame and time entries, Text turns the result
 * into a string and WriteFile stores that same string. Sections must be registered before the dump
 * they should appear in.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "input_fixture.h"

using namespace engine;

namespace {

TEST_F(InputTest, DumpStartsWithFrameAndTimeThenSectionsInRegistrationOrder) {
  StateDump::AddSection("zeta", [] { return nlohmann::ordered_json{{"b", 2}, {"a", 1}}; });
  StateDump::AddSection("alpha", [] { return nlohmann::ordered_json("x"); });
  // A second registration replaces the first in its place.
  StateDump::AddSection("zeta", [] { return nlohmann::ordered_json(7); });
  Frames(3);
  auto j = StateDump::Build();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "zeta", "alpha"}));
  EXPECT_EQ(j["frame"], 3);
  EXPECT_DOUBLE_EQ(j["time"].get<double>(), 3.0 / 60.0);
  EXPECT_EQ(j["zeta"], 7);
  StateDump::RemoveSection("zeta");
  EXPECT_FALSE(StateDump::HasSection("zeta"));
  // What remains is frame, time and alpha, hence 3.
  EXPECT_EQ(StateDump::Build().size(), 3u);
}

TEST_F(InputTest, DumpTextIsTheSameForTheSameState) {
  StateDump::AddSection("board", [] {
    nlohmann::ordered_json j;
    j["cells"] = {1, 2, 3};
    j["score"] = 0.1 + 0.2;
    j["name"] = "caf\xc3\xa9";
    return j;
  });
  Frames(2);
  std::string a = StateDump::Text();
  std::string b = StateDump::Text();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.back(), '\n');
  // A line break right after the bracket shows indented output; compact JSON would read
  // "cells":[1,2,3].
  EXPECT_NE(a.find("\"cells\": [\n"), std::string::npos) << a;
}

TEST_F(InputTest, AFailingSectionReadsAsNullAndInvalidTextDoesNotThrow) {
  StateDump::AddSection("bad", []() -> nlohmann::ordered_json { throw std::runtime_error("boom"); });
  // Neither byte can occur in UTF-8, and the JSON library's default dump throws on such text, so
  // Text has to serialise more leniently.
  StateDump::AddSection("bytes", [] { return nlohmann::ordered_json(std::string("\xff\xfe")); });
  auto j = StateDump::Build();
  EXPECT_TRUE(j["bad"].is_null());
  EXPECT_TRUE(Logged("section 'bad' failed: boom"));
  EXPECT_NO_THROW(StateDump::Text());
}

TEST_F(InputTest, WriteFileReplacesTheFileWhole) {
  namespace fs = std::filesystem;
  fs::path dir = TempDir();
  std::string file = (dir / "dump.json").string();
  {
    // The temporary stream closes at the semicolon, so all 5000 bytes are on disk before WriteFile
    // runs. They outnumber the dump's, so a leftover tail would fail the comparison.
    std::ofstream(file) << std::string(5000, 'x');
  }
  StateDump::AddSection("s", [] { return nlohmann::ordered_json(1); });
  ASSERT_TRUE(StateDump::WriteFile(file));
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), StateDump::Text());
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_FALSE(StateDump::WriteFile((dir / "missing" / "x.json").string()));
}

}  // namespace
