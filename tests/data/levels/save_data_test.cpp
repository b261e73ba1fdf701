/*
 * Checks that values saved as JSON text in the preferences store come back unchanged, and what a
 * load gives when the text is missing, older than the type or unreadable. Save writes the text
 * under a key and Load parses it; records and lists come back as optionals, a plain int as 0 when
 * there is nothing to read. Unreadable text is moved to a second key ending in .bad. One test
 * forks, so it closes and reopens the store around the child process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/InfinityLevelInfo.h"
#include "data/save/GameSaveData.h"
#include "engine/storage/Prefs.h"
#include "tests/data/levels/DataTestSupport.h"

namespace {

using datatest::DataTest;

// A record as an older build wrote it has fewer members; a newer one has more.
struct OldRecord {
  int a = 1;
};
ENGINE_JSON_RECORD(OldRecord, a)
struct NewRecord {
  int a = 1;
  // The defaults differ from an empty string and an empty list, so a member that kept its default
  // can be told from one that was cleared.
  std::string added = "fresh";
  std::vector<int> list = {4, 5};
  bool operator==(const NewRecord&) const = default;
};
ENGINE_JSON_RECORD(NewRecord, a, added, list)

class GameSaveDataTest : public DataTest {};

TEST_F(GameSaveDataTest, MissingOrEmptyTextGivesNothing) {
  EXPECT_FALSE(GameSaveData::Load<NewRecord>("NoSuchKey"));
  EXPECT_FALSE(GameSaveData::Load<std::vector<int>>("NoSuchKey"));
  EXPECT_EQ(GameSaveData::Load<int>("NoSuchKey"), 0);
  engine::Prefs::SetString("Empty", "");
  EXPECT_FALSE(GameSaveData::Load<NewRecord>("Empty"));
  EXPECT_EQ(GameSaveData::Load<int>("Empty"), 0);
  EXPECT_FALSE(GameSaveData::Exist("NoSuchKey"));
  EXPECT_EQ(GameSaveData::GetData("NoSuchKey"), "");
  // Missing or empty text is a normal first run, not an error, so nothing is logged.
  EXPECT_FALSE(Logged("InitData exception"));
}

TEST_F(GameSaveDataTest, RecordsRoundTripAsCompactJson) {
  InfinityLevelInfo info(1001);
  info.SetModeList({3, 0, 29});
  info.SetCutLineList({4, 17});
  info.SetReplaceList({"5|3|1|18", "9|0|0|60"});
  GameSaveData::Save("InfinityLevelInfoName", std::vector<InfinityLevelInfo>{info});
  // The exact text is compared, so a change in member names, their order or the spacing fails
  // here.
  EXPECT_EQ(GameSaveData::GetData("InfinityLevelInfoName"),
            R"([{"id":1001,"modeList":[3,0,29],"cutLineList":[4,17],"replaceList":["5|3|1|18","9|0|0|60"]}])");
  EXPECT_TRUE(GameSaveData::Exist("InfinityLevelInfoName"));
  auto back = GameSaveData::Load<std::vector<InfinityLevelInfo>>("InfinityLevelInfoName");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ(back->front(), info);

  GameSaveData::Save("DataSelectThemeName", 7);
  EXPECT_EQ(GameSaveData::GetData("DataSelectThemeName"), "7");
  EXPECT_EQ(GameSaveData::Load<int>("DataSelectThemeName"), 7);

  GameSaveData::Save("Launcher", engine::Vec3(1.5f, -2.0f, 0.0f));
  EXPECT_EQ(GameSaveData::GetData("Launcher"), R"({"x":1.5,"y":-2.0,"z":0.0})");
  auto v = GameSaveData::Load<engine::Vec3>("Launcher");
  ASSERT_TRUE(v);
  // 1.5 and -2.0 have exact binary forms, so comparing floats for equality is sound here.
  EXPECT_EQ(v->x, 1.5f);
  EXPECT_EQ(v->y, -2.0f);
}

TEST_F(GameSaveDataTest, OlderRecordKeepsConstructorValuesOfNewMembers) {
  GameSaveData::Save("Rec", OldRecord{9});
  auto loaded = GameSaveData::Load<NewRecord>("Rec");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, (NewRecord{9, "fresh", {4, 5}}));
  // Members the record does not know are ignored; a null list reads as empty.
  engine::Prefs::SetString("Rec", R"({"a":3,"gone":true,"list":null})");
  EXPECT_EQ(*GameSaveData::Load<NewRecord>("Rec"), (NewRecord{3, "fresh", {}}));
}

TEST_F(GameSaveDataTest, UnreadableTextIsKeptAsideAndReadsAsMissing) {
  // Broken syntax, a member of the wrong type, a list in place of a record, and a malformed number
  // all have to end the same way.
  const std::vector<std::string> bad = {"{not json", R"({"a":"text"})", "[1,2]", "3.5.1"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // Emptied in each round so that one text's log line cannot pass for the next one's. The .bad
    // key is likewise overwritten each time.
    lines.clear();
    engine::Prefs::SetString("Rec", text);
    EXPECT_FALSE(GameSaveData::Load<NewRecord>("Rec"));
    EXPECT_EQ(engine::Prefs::GetString("Rec.bad"), text);
    EXPECT_TRUE(Logged("InitData exception = "));
  }
  engine::Prefs::SetString("Count", "\"seven\"");
  EXPECT_EQ(GameSaveData::Load<int>("Count"), 0);
  EXPECT_EQ(engine::Prefs::GetString("Count.bad"), "\"seven\"");
}

TEST_F(GameSaveDataTest, CorruptRecipesDoNotStopTheLevelManager) {
  // The text is cut off in the middle of a list. It has to be stored before Instance is called,
  // because the manager reads the recipes as it starts.
  engine::Prefs::SetString("InfinityLevelInfoName", "[{\"id\":1001,\"modeList\":[1,");
  DataLevelManager* manager = DataLevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->allInfinityLevelInfo.empty());
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(engine::Prefs::GetString("InfinityLevelInfoName.bad"), "[{\"id\":1001,\"modeList\":[1,");
  EXPECT_EQ(engine::Prefs::GetString("InfinityLevelInfoName"), "[]");  // defaults saved once
}

TEST_F(GameSaveDataTest, AKilledProcessKeepsTheSavedChange) {
  const std::string prefs = folder + "/prefs.db";
  // Closed before the fork so that parent and child do not share one open store; the child opens
  // its own.
  engine::Prefs::Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::Open(prefs);
    GameSaveData::Save("Rec", NewRecord{42, "kept", {1}});
    // SIGKILL cannot be caught, so no destructor, exit handler or Close runs. What the parent
    // reads later must have been written by Save itself.
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  // The parent waits for the child's death before it reopens the file. Had raise failed, the child
  // would have left through _exit and the signal check below would fail.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(engine::Prefs::Open(prefs));
  auto loaded = GameSaveData::Load<NewRecord>("Rec");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, (NewRecord{42, "kept", {1}}));
}

}  // namespace
