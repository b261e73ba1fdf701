// Passes over the shipped levels: the check, the colour stripping, the thinning of bomb and laser
// bricks and the old-code converter; on small levels given to the level manager, and on the
// levels this game ships, from the command line.
#include <gtest/gtest.h>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Random.h"
#include "tests/tools/dev/DevToolsTest.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/EditorReplace.h"
#include "tools/dev/cli/Passes.h"

namespace {

using devtest::DevToolsTest;

// A level of rows of three cells: `crowded` rows of three bomb and laser bricks, one row of two,
// then plain rows.
LevelInfo Level(int number, int crowded) {
  // The grid has crowded + 2 rows, so Level(2, 6) has eight. The type, value and colour texts must
  // keep the same row count, because a differing count is what the level check reports.
  std::vector<std::string> types;
  for (int i = 0; i < crowded; ++i) types.push_back("14;16;17");
  types.push_back("15;1;14");
  types.push_back("1;1;1");
  std::string typeText = devtools::Join(types, ",\n");
  std::string valueText;
  // The separator goes before every row but the first, so the text has no trailing comma that
  // could be read as an extra row.
  for (size_t i = 0; i < types.size(); ++i) valueText += (i ? ",\n" : "") + std::string("5;6;7");
  std::string colours;
  for (size_t i = 0; i < types.size(); ++i) colours += (i ? ",\n" : "") + std::string("FF0000;0;0");
  // The leading space in " 13" is deliberate: passes that rewrite the field as a number must write
  // "13".
  return {std::to_string(number), "0", "3", " 13", "20", "900", typeText, valueText, colours};
}

// Gives each test a level table with nothing in it and an output folder with its chapters, so a
// level exists only once the test hands it over with Give.
class MaintenanceTest : public DevToolsTest {
 protected:
  EditorReplace* r = nullptr;
  DataLevelManager* levels = nullptr;
  void SetUp() override {
    DevToolsTest::SetUp();
    r = EditorReplace::Instance();
    levels = DataLevelManager::Instance();
    // An empty record stands for a level that did not load; the tests for missing levels rely on
    // this.
    levels->allLevelInfo.assign(1000, LevelInfo{});
    r->autoLevelFolder = folder + "/AutoLevel";
    // The passes do not make their output folders: stripping fails when a chapter's folder is
    // gone.
    for (int c = 1; c <= 10; ++c) std::filesystem::create_directories(r->autoLevelFolder + "/Chapter" + std::to_string(c));
  }
  // Level numbers start at 1 and the table at 0, so level 100 sits at index 99. The number must
  // stay within 1 to 1000, since the index is not checked.
  void Give(int number, LevelInfo record) { levels->allLevelInfo[static_cast<size_t>(number - 1)] = std::move(record); }
};

TEST_F(MaintenanceTest, ColourStrippingWritesEachLevelIntoItsChapter) {
  // The range crosses a chapter border: 99 and 100 belong to chapter 1, and 101 is the first of
  // chapter 2.
  r->firstLevel = 99;
  r->lastLevel = 101;
  for (int n = 99; n <= 101; ++n) Give(n, Level(n, 1));
  const int64_t frames = RunPass(r, r->RemoveAllColorHex());
  EXPECT_EQ(frames, 1);  // handed back after level 100
  EXPECT_TRUE(Logged("down"));
  // The names compare as text, so Level100 comes before Level99.
  EXPECT_EQ(Entries(r->autoLevelFolder + "/Chapter1"), (std::vector<std::string>{"Level100.csv", "Level99.csv"}));
  EXPECT_EQ(Entries(r->autoLevelFolder + "/Chapter2"), std::vector<std::string>{"Level101.csv"});
  const LevelInfo l = Level(100, 1);
  // The colour field is emptied but its separator stays, so the record ends in a bar and still
  // splits into nine fields.
  EXPECT_EQ(Read(r->autoLevelFolder + "/Chapter1/Level100.csv"), "100|0|3|13|20|900|" + l[6] + "|" + l[7] + "|\n");
}

TEST_F(MaintenanceTest, ColourStrippingFailsOnAMissingLevelOrFolder) {
  r->firstLevel = 99;
  r->lastLevel = 101;
  // Level 100 is left empty between two good levels, so the pass meets the gap after it has begun.
  Give(99, Level(99, 1));
  Give(101, Level(101, 1));
  RunPass(r, r->RemoveAllColorHex());
  EXPECT_TRUE(r->passFailed);
  EXPECT_TRUE(Logged("level 100 is not loaded"));
  EXPECT_FALSE(Logged("down"));

  // The log is emptied so that the checks below see only the second run, in which all three levels
  // are present.
  lines.clear();
  Give(100, Level(100, 1));
  // Only level 101 needs this folder, so the failure comes at the last level of the range.
  std::filesystem::remove_all(r->autoLevelFolder + "/Chapter2");
  RunPass(r, r->RemoveAllColorHex());
  EXPECT_TRUE(r->passFailed);
  EXPECT_FALSE(Logged("down"));
  EXPECT_FALSE(Exists(r->autoLevelFolder + "/Chapter2/Level101.csv"));
}

TEST_F(MaintenanceTest, ThinningListsLevelsWithSixCrowdedRowsAndKeepsOneBrickARow) {
  r->firstLevel = 1;
  r->lastLevel = 2;
  r->firstThinnedLevel = 1;
  // Level 1 has five rows of three and one row of two. If the row of two counted as crowded, it
  // would reach six and be written too.
  Give(1, Level(1, 5));
  Give(2, Level(2, 6));
  RunPass(r, r->RemoveAllLevelSomeLaserBrick());
  EXPECT_TRUE(Logged("down"));
  // The chapter folders are listed here as well, but "Chapter" sorts before "Level", so the
  // written file is the last entry.
  EXPECT_EQ(Entries(r->autoLevelFolder).back(), "Level2.csv");
  EXPECT_FALSE(Exists(r->autoLevelFolder + "/Level1.csv"));
  const std::string written = Read(r->autoLevelFolder + "/Level2.csv");
  // The line end is cut off before splitting, or it would stick to the colour field and break the
  // comparison below.
  ASSERT_EQ(written.back(), '\n');
  const std::vector<std::string> fields = devtools::Split(written.substr(0, written.size() - 1), '|');
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[3], "13");  // rewritten as a number
  const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(fields[6]);
  // Six crowded rows, the row of two and the plain row make eight: thinning swaps bricks and
  // removes no rows.
  ASSERT_EQ(types.size(), 8u);
  for (int row = 0; row < 6; ++row) {
    int kept = 0;
    for (const std::string& cell : types[row]) {
      // The test counts the survivors and does not ask which of the three stayed; the other cells
      // must have become plain bricks, code 1.
      if (cell == "14" || cell == "16" || cell == "17") ++kept;
      else EXPECT_EQ(cell, "1");
    }
    EXPECT_EQ(kept, 1) << "row " << row;
  }
  EXPECT_EQ(types[6], (std::vector<std::string>{"15", "1", "14"})) << "two in a row stay";
  EXPECT_EQ(fields[7], Level(2, 6)[7]);
  EXPECT_EQ(fields[8], Level(2, 6)[8]);
}

TEST_F(MaintenanceTest, CheckListsLevelsWhoseGridsDiffer) {
  r->firstLevel = 1;
  r->lastLevel = 3;
  Give(1, Level(1, 1));
  LevelInfo odd = Level(2, 1);
  // Level(2, 1) has three rows in each grid; this makes four value rows against three type rows.
  odd[7] += ",\n1;1;1";
  Give(2, odd);
  // Level 3 is in the range but was never given, so its record is still empty.
  EXPECT_FALSE(r->CheckLevel());
  EXPECT_EQ(CountLogged("level 2"), 1);
  EXPECT_EQ(CountLogged("level 3"), 1) << "a level that did not load cannot be checked";
  EXPECT_EQ(CountLogged("level 1"), 0);
}

TEST_F(MaintenanceTest, OldCodesConvert) {
  // Here -4 becomes 2, 14 becomes 9 and 1 stays, while 19, -5 and the unreadable x all become 0.
  // The line break is dropped and the closing comma kept.
  EXPECT_EQ(EditorReplace::ReplaceBrickType("-4;14;1\n,19;-5;x,"), "2;9;1,0;0;0,");
}

// The levels this game ships, through the command line: all consistent, all stripped.
TEST_F(MaintenanceTest, ShippedLevelsFromTheCommandLine) {
  const std::string assets = std::string(PLINKORA_BINARY_DIR) + "/assets";
  const std::string data = folder + "/cli-data";
  // Each pass runs in a world of its own: nothing made here outlives it.
  const std::string out = r->autoLevelFolder;
  EXPECT_EQ(devcli::CheckLevels(Args({{"assets", assets}, {"data-dir", data}})), devcli::kDone);
  // Only lines that begin with "level " count as complaints, so other output that mentions a level
  // further in does not fail the test.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("level ", 0) == 0; }), 0);
  EXPECT_EQ(devcli::StripColours(Args({{"assets", assets}, {"data-dir", data}, {"out", out}})), devcli::kDone);
  EXPECT_TRUE(Logged("down"));
  size_t files = 0;
  for (int c = 1; c <= 10; ++c) files += Entries(out + "/Chapter" + std::to_string(c)).size();
  // Ten chapters of a hundred levels each.
  EXPECT_EQ(files, 1000u);
  const std::string level1 = Read(out + "/Chapter1/Level1.csv");
  EXPECT_EQ(level1.substr(level1.size() - 2), "|\n");
  // The folder "none" is never made, yet the pass succeeds because it has nothing to write;
  // stripping into a missing folder fails below.
  EXPECT_EQ(devcli::ThinLaserBricks(Args({{"assets", assets}, {"data-dir", data}, {"out", folder + "/none"}})),
            devcli::kDone) << "no shipped level is crowded enough to be written";
  EXPECT_EQ(devcli::StripColours(Args({{"assets", assets}, {"data-dir", data}, {"out", folder + "/missing"}})), devcli::kFailed);
  // A missing argument is answered with kUsage, which differs from the kFailed of a pass that ran
  // and could not finish.
  EXPECT_EQ(devcli::StripColours(Args({{"assets", assets}})), devcli::kUsage);
}

}  // namespace
