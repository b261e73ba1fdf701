/*
 * Runs the level manager over bundles on disk, either the built ones or a copy with files left out
 * or damaged, and checks the tables it fills and the lookups made from them. LoadAll starts the
 * start-up chain of loaders; the tests then read the manager's public tables, GetLevelInfo and the
 * captured log lines. The asset folder is a global setting, so a test that changes it does so
 * before the manager loads. Tables are indexed by position, which is why a failed item has to
 * leave a gap. The last test covers the chapter arithmetic alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelProgress.h"
#include "engine/core/AppConfig.h"
#include "engine/core/MainLoop.h"
#include "engine/sequence/Sequence.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Prefs.h"
#include "tests/data/levels/DataTestSupport.h"

namespace {

using datatest::DataTest;

// The start-up order of the controller: chapters 1..10 (the last starts the update check), then
// the bonus levels and the building blocks, each awaited.
engine::Sequence LoadLikeStartUp(DataLevelManager* manager, int* done) {
  for (int c = 1; c <= 10; ++c) co_await manager->InitData(c, c == 10);
  co_await manager->InitColorfulData();
  co_await manager->InitModeData();
  ++*done;
}

class LevelManagerTest : public DataTest {
 protected:
  // Runs the whole chain and returns the filled manager. The sequence holds a pointer to the local
  // done, so it has to end before this method returns; a count of 1 shows that its last step was
  // reached.
  DataLevelManager* LoadAll() {
    DataLevelManager* manager = DataLevelManager::Instance();
    int done = 0;
    engine::Sequences::StartGlobal(LoadLikeStartUp(manager, &done));
    EXPECT_EQ(done, 1);  // every loader finishes within the frame it was started in
    return manager;
  }

  // Reads an entry straight from the bundle, without the manager, so that it can serve as the
  // expected value. A missing bundle or entry gives an empty text, which then fails the caller's
  // check on the parsed record.
  static std::string Asset(const std::string& bundle, const std::string& entry) {
    auto b = engine::Bundle::OpenShipped(bundle);
    return b ? b->ReadText(entry).value_or("") : "";
  }

  // A shipped folder of our own: the built one with some files left out.
  std::string CopyAssetsWithout(const std::set<std::string>& leaveOut) {
    namespace fs = std::filesystem;
    const std::string target = folder + "/assets";
    fs::create_directories(target + "/Level");
    for (const auto& entry : fs::directory_iterator(datatest::kBuiltAssets + "/Level")) {
      const std::string name = entry.path().filename().string();
      // Names are matched with their extension, as in chapter3.zip. The target folder is the same
      // for each call, and copy_file reports an error when the file is already there, so one test
      // can call this only once.
      if (!leaveOut.count(name)) fs::copy_file(entry.path(), target + "/Level/" + name);
    }
    return target;
  }
};

TEST_F(LevelManagerTest, EveryShippedLevelLoadsThroughTheLoaders) {
  DataLevelManager* manager = LoadAll();
  ASSERT_EQ(manager->allLevelInfo.size(), 1000u);
  ASSERT_EQ(manager->allColorfulLevelInfo.size(), 100u);
  ASSERT_EQ(manager->allModeInfo.size(), 30u);
  for (const std::string& block : manager->allModeInfo) EXPECT_FALSE(block.empty());  // every block passes
  for (int level = 1; level <= 1000; ++level) {
    std::optional<LevelInfo> record = manager->GetLevelInfo(level, false);
    ASSERT_TRUE(record) << level;
    EXPECT_EQ((*record)[LevelRecord::Number], std::to_string(level));
    EXPECT_EQ((*record)[LevelRecord::Colorful], "0") << level;
  }
  // A set drops repeats, so 100 lookups that leave 100 numbers prove that no bonus level appears
  // twice.
  std::set<std::string> bonusNumbers;
  for (int level = 1; level <= 100; ++level) {
    std::optional<LevelInfo> record = manager->GetLevelInfo(level, true);
    ASSERT_TRUE(record) << level;
    EXPECT_NE((*record)[LevelRecord::Colorful], "0") << level;
    bonusNumbers.insert((*record)[LevelRecord::Number]);
  }
  EXPECT_EQ(bonusNumbers.size(), 100u);  // the reorder moved entries, it did not copy any
  // Past the full main table: an endless level made from the shipped building blocks.
  std::optional<LevelInfo> endless = manager->GetLevelInfo(1001, false);
  ASSERT_TRUE(endless);
  EXPECT_EQ((*endless)[LevelRecord::Number], "1001");
  EXPECT_EQ((*endless)[LevelRecord::Balls], "110");
  // The lookup of 1001 also stored the recipe it was built from, hence one entry here.
  ASSERT_EQ(manager->allInfinityLevelInfo.size(), 1u);
  EXPECT_EQ(manager->allInfinityLevelInfo[0].id, 1001);
  for (int c = 1; c <= 10; ++c) EXPECT_TRUE(Logged("Load chapter" + std::to_string(c) + " ab in local level folder"));
  EXPECT_TRUE(Logged("Load Mode Colorful"));
  EXPECT_TRUE(Logged("Load Mode Mode"));
  EXPECT_FALSE(Logged("refused"));
  EXPECT_FALSE(Logged("Fail to Load"));
  // The tenth chapter started the update check, which has no server to ask.
  EXPECT_TRUE(Logged("No content server set: chapter update check skipped"));
}

TEST_F(LevelManagerTest, BonusLevelsFollowTheMapOrder) {
  DataLevelManager* manager = LoadAll();
  // Index n - 1 holds the asset number of bonus level n: bonus 1 comes from Level12 and bonus 4
  // from Level1. From 41 on both numbers are the same.
  const std::vector<int> assetOf = {12, 27, 40, 1,  5,  15, 19, 22, 29, 31, 32, 2,  26, 4,  6,  7,  8,  9,  10, 11,
                                    13, 14, 16, 17, 18, 20, 21, 23, 24, 25, 3,  28, 30, 33, 34, 35, 36, 37, 38, 39};
  for (int n = 1; n <= 100; ++n) {
    const int m = n <= 40 ? assetOf[n - 1] : n;
    SCOPED_TRACE("bonus " + std::to_string(n) + " from Level" + std::to_string(m));
    std::optional<LevelInfo> expected = LevelRecord::Read(Asset("Level/colorful", "Level" + std::to_string(m)), "x");
    ASSERT_TRUE(expected);
    EXPECT_EQ(manager->GetLevelInfo(n, true), expected);
  }
  // A bonus number past the table is the first bonus level.
  EXPECT_EQ(manager->GetLevelInfo(150, true), manager->GetLevelInfo(1, true));
  // 101 is the first number past the 100 entries, so a bound that is off by one shows here and not
  // at 150.
  EXPECT_EQ(manager->GetLevelInfo(101, true), manager->GetLevelInfo(1, true));
}

TEST_F(LevelManagerTest, LoadingAgainInOneRunChangesNothing) {
  DataLevelManager* manager = LoadAll();
  // These are copies, not references. With references the later comparisons would hold each table
  // against itself and pass whatever Init did. A load that appended would turn 1000 entries into
  // 2000.
  const auto main = manager->allLevelInfo;
  const auto bonus = manager->allColorfulLevelInfo;
  const auto blocks = manager->allModeInfo;
  manager->Init();  // the editor's start, after the game's
  EXPECT_EQ(manager->allLevelInfo, main);
  EXPECT_EQ(manager->allColorfulLevelInfo, bonus);
  EXPECT_EQ(manager->allModeInfo, blocks);
}

TEST_F(LevelManagerTest, AChapterThatFailsLeavesItsSlotsEmpty) {
  // Chapter 3 holds levels 201 to 300, so 250 falls in the gap while 200 and 301 are its
  // neighbours on either side.
  engine::AppConfig::Current().assetsDir = CopyAssetsWithout({"chapter3.zip"});
  DataLevelManager* manager = LoadAll();
  EXPECT_TRUE(Logged("Fail to Load Chapter3"));
  ASSERT_EQ(manager->allLevelInfo.size(), 1000u);
  // Emptied so that the message found below must come from the lookup and not from loading.
  lines.clear();
  EXPECT_FALSE(manager->GetLevelInfo(250, false));
  EXPECT_TRUE(Logged("Level 250 is not loaded"));
  // The later chapters keep their places, and no shipped level number is generated.
  ASSERT_TRUE(manager->GetLevelInfo(301, false));
  EXPECT_EQ((*manager->GetLevelInfo(301, false))[LevelRecord::Number], "301");
  EXPECT_EQ((*manager->GetLevelInfo(200, false))[LevelRecord::Number], "200");
  // A gap inside the main table must not be filled by the endless generator: no recipe is made,
  // and the stored list stays empty.
  EXPECT_TRUE(manager->allInfinityLevelInfo.empty());
  EXPECT_EQ(engine::Prefs::GetString("InfinityLevelInfoName"), "[]");
}

TEST_F(LevelManagerTest, ARefusedBuildingBlockKeepsTheNumbersOfTheOthers) {
  engine::AppConfig::Current().assetsDir = CopyAssetsWithout({"mode.zip"});
  // Opened by its full path, because the asset folder now points to the copy that has no mode.zip.
  std::unique_ptr<engine::Bundle> shipped = engine::Bundle::Open(datatest::kBuiltAssets + "/Level/mode.zip");
  ASSERT_TRUE(shipped);
  // Mode5 puts a brick on the second cell of a wide one; Mode7 is missing.
  std::string overlapping = "87;1;0;0;0;0;0;0;0;0;0";
  for (int r = 1; r < DataLevelManager::kModeRows; ++r) overlapping += ",\n0;0;0;0;0;0;0;0;0;0;0";
  // A block is a type grid and a value grid joined by a bar; the same text serves as both here.
  // Code 87 at column 0 also holds column 1, where the 1 stands, and that is the overlap the
  // loader reports.
  overlapping += "|" + overlapping;
  engine::Bundle::Entries entries;
  for (int n = 1; n <= 30; ++n) {
    if (n == 7) continue;
    const std::string name = "Mode" + std::to_string(n);
    entries.emplace_back(name, n == 5 ? overlapping : shipped->ReadText(name).value_or(""));
  }
  ASSERT_TRUE(engine::Bundle::Write(engine::AppConfig::Current().assetsDir + "/Level/mode.zip", entries));

  DataLevelManager* manager = DataLevelManager::Instance();
  // Two refused blocks do not make the load fail: it still returns true, and the refusals show in
  // the log and as empty slots.
  ASSERT_TRUE(manager->LoadMode());
  EXPECT_TRUE(Logged("Level/mode Mode5 refused: has a piece at row 0, column 1 that overlaps another"));
  EXPECT_TRUE(Logged("Level/mode Mode7 refused: is missing"));
  ASSERT_EQ(manager->allModeInfo.size(), 30u);
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    // ModeN sits at index N - 1. A refused block leaves an empty string there, so Mode8 keeps
    // index 7 and recipes that name blocks by index still mean the same ones.
    if (n == 5 || n == 7) EXPECT_EQ(manager->allModeInfo[static_cast<size_t>(n - 1)], "");
    else EXPECT_EQ(manager->allModeInfo[static_cast<size_t>(n - 1)], *shipped->ReadText("Mode" + std::to_string(n)));
  }
  // New recipes draw only the blocks that are there; a stored one naming a refused block is refused.
  for (int level = 1001; level <= 1030; ++level) {
    ASSERT_TRUE(manager->GetLevelInfo(level, false)) << level;
    // GetLevelInfo has to come first, since it makes the recipe that is looked up here. The list
    // counts from zero: 4 stands for Mode5 and 6 for Mode7.
    for (int block : manager->FindInfinityLevelInfo(level)->modeList) {
      EXPECT_NE(block, 4) << level;
      EXPECT_NE(block, 6) << level;
    }
  }
  InfinityLevelInfo stored(1031);
  // Filled in by hand, because the generator would not draw index 4. The blocks at 0 and 1 are
  // loaded, so the refusal comes from the middle entry alone.
  stored.SetModeList({0, 4, 1});
  lines.clear();
  EXPECT_FALSE(manager->TranslateInfinityLevelInfo(stored));
  EXPECT_TRUE(Logged("Endless level 1031 needs building block 4, which is not loaded"));
}

TEST_F(LevelManagerTest, MissingBonusAndBlockBundlesLeaveTheirTablesEmpty) {
  engine::AppConfig::Current().assetsDir = CopyAssetsWithout({"colorful.zip", "mode.zip"});
  DataLevelManager* manager = LoadAll();
  EXPECT_TRUE(Logged("Fail to Load Colorful"));
  EXPECT_TRUE(Logged("Fail to Load Mode"));
  EXPECT_TRUE(manager->allColorfulLevelInfo.empty());
  EXPECT_TRUE(manager->allModeInfo.empty());
  // Bonus numbers past the table fall back to the first bonus level, but an empty table has no
  // first one, so the lookup gives nothing.
  EXPECT_FALSE(manager->GetLevelInfo(1, true));
  // Without building blocks no endless level is made, and nothing is stored.
  lines.clear();
  EXPECT_FALSE(manager->GetLevelInfo(1001, false));
  EXPECT_TRUE(Logged("No building blocks loaded"));
  EXPECT_TRUE(manager->allInfinityLevelInfo.empty());
  EXPECT_EQ(engine::Prefs::GetString("InfinityLevelInfoName"), "[]");
}

TEST_F(LevelManagerTest, DamagedShippedLevelIsRefusedAloneAndOthersLoad) {
  // A chapter bundle whose level 5 has a bad grid and whose level 9 is missing.
  const std::string assets = CopyAssetsWithout({"chapter1.zip"});
  // OpenShipped looks in the current asset folder, so it points to the built files while the good
  // chapter is read, and moves to the damaged copy only after the new bundle is written.
  engine::AppConfig::Current().assetsDir = datatest::kBuiltAssets;
  auto shipped = engine::Bundle::OpenShipped("Level/chapter1");
  ASSERT_TRUE(shipped);
  engine::Bundle::Entries entries;
  for (const std::string& name : shipped->EntryNames()) {
    if (name == "Level9") continue;
    std::string text = *shipped->ReadText(name);
    // The record claims 11 columns, but its grid row has two cells, so the reader refuses it.
    if (name == "Level5") text = "5|0|11|13|10|100|1;1|2;2";
    entries.emplace_back(name, text);
  }
  ASSERT_TRUE(engine::Bundle::Write(assets + "/Level/chapter1.zip", entries));
  engine::AppConfig::Current().assetsDir = assets;

  DataLevelManager* manager = LoadAll();
  EXPECT_TRUE(Logged("Level record refused (Level/chapter1 Level5)"));
  EXPECT_TRUE(Logged("Level/chapter1 has no Level9"));
  EXPECT_FALSE(manager->GetLevelInfo(5, false));
  EXPECT_FALSE(manager->GetLevelInfo(9, false));
  EXPECT_TRUE(manager->GetLevelInfo(4, false));
  EXPECT_TRUE(manager->GetLevelInfo(100, false));
}

TEST_F(LevelManagerTest, RewriteLevelReplacesOneEntryOnlyWhenTheTextPasses) {
  DataLevelManager* manager = LoadAll();
  // Chapter 3, level 5 is number 205: two full chapters of 100, plus 5.
  const std::string text = "205|0|3|5|10|100|1;1;1|10;10;10";
  EXPECT_TRUE(manager->RewriteLevel(3, 5, text));
  EXPECT_EQ(manager->GetLevelInfo(205, false), LevelRecord::Read(text, "x"));
  const auto before = manager->GetLevelInfo(206, false);
  // This text has no value grid, only seven fields. The refusal must leave the old record of level
  // 206 in place.
  EXPECT_FALSE(manager->RewriteLevel(3, 6, "206|0|3|5|10|100|1;1;1"));
  EXPECT_EQ(manager->GetLevelInfo(206, false), before);
  EXPECT_FALSE(manager->RewriteLevel(11, 1, text));  // there is no level 1001 to rewrite
}

TEST(LevelProgressTest, ChaptersAndLevels) {
  EXPECT_EQ(LevelProgress::GetOneMenuMaxLevels(1), 100);
  EXPECT_EQ(LevelProgress::GetOneMenuMaxLevels(10), 100);
  EXPECT_EQ(LevelProgress::GetOneMenuMaxLevels(0), 0);
  EXPECT_EQ(LevelProgress::GetOneMenuMaxLevels(11), 0);
  struct Case {
    int menu, level, id;
  };
  // Menu 0 returns the level unchanged. Otherwise the hundreds of the earlier chapters are added,
  // as in 3/100: 200 + 100 = 300. Menu 11 has no levels of its own but still counts on, to 1001.
  for (const Case& c : std::vector<Case>{{0, 7, 7}, {1, 7, 7}, {2, 1, 101}, {3, 100, 300}, {10, 100, 1000}, {11, 1, 1001}}) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.level));
    EXPECT_EQ(LevelProgress::ProgressTranslateToId(c.menu, c.level), c.id);
  }
  // With a list of counts, the chapters before the third are summed: 10 + 20 + 5 = 35. The third
  // chapter's own 30 plays no part.
  EXPECT_EQ(LevelProgress::ProgressTranslateToId({10, 20, 30}, 3, 5), 35);
  EXPECT_EQ(LevelProgress::DefaultMenuLevelsCount(), std::vector<int>(10, 100));
}

}  // namespace
