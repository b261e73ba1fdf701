#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "data/records/QovReward.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/MainLoop.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/analytics/PlinkoraAnalysis.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analyticstest {
namespace {

using State = PlinkoraAnalysis::LevelState;

// Not a first player, so level events carry no milestones.
class GameEventsTest : public CatalogueTest {
 protected:
  // The preference is written before Boot, so the catalogue initialises with the player already
  // known as a returning one.
  void SetUp() override {
    CatalogueTest::SetUp();
    QovPlayerPrefs::SetInt("IsFirstPlayer", 0);
    Boot();
  }
  // Only the records are emptied. The catalogue, its levelState and the preferences stay as they
  // are, so a case sees its own calls but starts from the state the case before it left.
  void Forget() {
    for (std::string_view s : {GA, FB, FIREBASE}) standins::CallLog::Clear(s);
    lines.clear();
  }
};

TEST(LevelKeys, GroupOfFiveHundredAndZeroPaddedNumbers) {
  struct Case {
    int level;
    const char* key;
  };
  // Levels up to 500 are group 1; above that the group is level / 500 + 1 in whole numbers. So 501
  // and 999 give 2, while 1000 already gives 3 and 123456 gives 246 + 1 = 247. The padding is a
  // minimum width: longer numbers are not cut.
  const Case cases[] = {{1, "MainLevel_01:L00001"},    {7, "MainLevel_01:L00007"},    {500, "MainLevel_01:L00500"},
                        {501, "MainLevel_02:L00501"},  {999, "MainLevel_02:L00999"},  {1000, "MainLevel_03:L01000"},
                        {1500, "MainLevel_04:L01500"}, {4999, "MainLevel_10:L04999"}, {123456, "MainLevel_247:L123456"}};
  for (const Case& c : cases) EXPECT_EQ(PlinkoraAnalysis::MainLevelEventKey(c.level), c.key) << c.level;
  EXPECT_EQ(PlinkoraAnalysis::MainLevelGroupKey(501), "MainLevel_02");
  EXPECT_EQ(PlinkoraAnalysis::LevelIndexKey(42), "L00042");
  EXPECT_EQ(QovGameAnalytics::DailyLevelGroupKey(1001), "DailyLevel_03");

  // The key operations take the format text itself.
  EXPECT_EQ(QovGameAnalytics::LevelGroupKey(1001, "DailyLevel_{0:D2}"), "DailyLevel_03");
  EXPECT_EQ(QovGameAnalytics::LevelGroupKey(7, "G{0}"), "G1");
  EXPECT_EQ(QovGameAnalytics::LevelIndexKey(42, "L{0:D5}"), "L00042");
  // The minus sign is not counted in the width, so -7 with D3 becomes -007. In the next check {1}
  // and {0:X} are left as plain text, because only the forms the formatter knows are replaced.
  EXPECT_EQ(QovGameAnalytics::LevelIndexKey(-7, "L{0:D3}"), "L-007");
  EXPECT_EQ(QovGameAnalytics::LevelIndexKey(9, "{1}:{0:D2}:{0:X}"), "{1}:09:{0:X}");
}

TEST_F(GameEventsTest, LevelEventsAndTheirProgression) {
  struct Case {
    const char* what;
    std::function<void(PlinkoraAnalysis&)> call;
    const char* name;
    const char* progression;  // status, or nullptr for none
    const char* group;
    const char* index;
    std::optional<double> score;
    State state;
  };
  const Case cases[] = {
      {"start", [](auto& a) { a.StartLevel(7, false); }, "Level_Start:MainLevel_01:L00007", "Start", "MainLevel_01",
       "L00007", std::nullopt, State::Start},
      {"bonus start", [](auto& a) { a.StartLevel(3, true); }, "Color_Level_Start:MainLevel_01:L00003", nullptr, "",
       "", std::nullopt, State::Start},
      {"win", [](auto& a) { a.FinishLevel(42, 2, false); }, "Level_Complete:MainLevel_01:L00042", "Complete",
       "MainLevel_01", "L00042", 2.0, State::Finish},
      {"bonus win", [](auto& a) { a.FinishLevel(12, 3, true); }, "Color_Level_Complete:MainLevel_01:L00012", nullptr,
       "", "", std::nullopt, State::Finish},
      {"loss", [](auto& a) { a.FailLevel(1000, false); }, "Level_Fail:MainLevel_03:L01000", "Fail", "MainLevel_03",
       "L01000", std::nullopt, State::Fail},
      {"bonus loss", [](auto& a) { a.FailLevel(9, true); }, "Color_Level_Fail:MainLevel_01:L00009", nullptr, "", "",
       std::nullopt, State::Fail},
      // Replay and quit report a failed progression for bonus levels too and keep the state.
      {"bonus replay", [](auto& a) { a.ReplayLevel(12, true); }, "LvColorReplay:MainLevel_01:L00012", "Fail",
       "MainLevel_01", "L00012", std::nullopt, State::Fail},
      {"replay", [](auto& a) { a.ReplayLevel(8, false); }, "LvReplay:MainLevel_01:L00008", "Fail", "MainLevel_01",
       "L00008", std::nullopt, State::Fail},
      {"quit", [](auto& a) { a.QuitLevel(501, false); }, "LvQuit:MainLevel_02:L00501", "Fail", "MainLevel_02",
       "L00501", std::nullopt, State::Fail},
      {"bonus quit", [](auto& a) { a.QuitLevel(4, true); }, "LvColorQuit:MainLevel_01:L00004", "Fail",
       "MainLevel_01", "L00004", std::nullopt, State::Fail},
      {"no continue", [](auto& a) { a.ContinueLevel(30, false, false); }, "LvContinue:No:MainLevel_01:L00030",
       nullptr, "", "", std::nullopt, State::Fail},
      {"bonus continue", [](auto& a) { a.ContinueLevel(30, true, true); },
       "LvColorContinue:Continue:MainLevel_01:L00030", nullptr, "", "", std::nullopt, State::Fail},
  };
  // The cases share one catalogue and their order matters: replay, quit and continue expect Fail
  // only because the bonus loss before them left it. Moving a case changes the state expected
  // after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    c.call(Catalogue());
    EXPECT_EQ(Design(), (Names_{c.name}));
    const std::vector<Call> p = Calls(GA, "progression");
    if (c.progression) {
      ASSERT_EQ(p.size(), 1u);
      EXPECT_EQ(p[0].name, c.progression);
      // The progression carries the two halves of the level key as separate parts: level 1000 is
      // sent as MainLevel_03 and L01000. A win adds the second argument of FinishLevel as its
      // score; the other statuses have no value.
      EXPECT_EQ(p[0].parameters, (engine::OrderedJson{{"progression01", c.group}, {"progression02", c.index}}));
      if (c.score) EXPECT_EQ(p[0].value, *c.score);
      else EXPECT_TRUE(p[0].value.is_null());
    } else {
      EXPECT_TRUE(p.empty());
    }
    EXPECT_EQ(Catalogue().levelState, c.state);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(FacebookEvents().empty());
  }
}

TEST_F(GameEventsTest, ReviveOnlyUpToLevelFiveHundredWithARevive) {
  struct Case {
    int level;
    int times;
    const char* action;
    bool colorful;
    const char* expected;  // nullptr: nothing sent
  };
  // Both limits are tested at their edge: level 500 with 1 revive is sent, level 501 or 0 revives
  // is not. Unlike the other level events, the name holds the level index without its group.
  const Case cases[] = {
      {12, 2, "Win", false, "LvRevive:2:Win:L00012"},
      {500, 1, "Lose Retry", false, "LvRevive:1:Lose Retry:L00500"},
      {3, 4, "Quit", true, "LvColorRevive:4:Quit:L00003"},
      {501, 2, "Win", false, nullptr},
      {12, 0, "Win", false, nullptr},
      {12, -1, "Win", false, nullptr},
  };
  for (const Case& c : cases) {
    Forget();
    Catalogue().LogReviveLevel(c.level, c.times, c.action, c.colorful);
    EXPECT_EQ(Design(), c.expected ? Names_{c.expected} : Names_{}) << c.level << " " << c.times;
  }
}

TEST_F(GameEventsTest, EventNamesKeepTheirOwnPlaceholderOrder) {
  currentLevel = 8;
  struct Case {
    std::function<void(PlinkoraAnalysis&)> call;
    Names_ names;
  };
  // Argument order and name order differ in places: the quest calls take the action first, but the
  // name puts the quest id before it. LogRSGameGift sends the pair in both orders as two events.
  // Calls without a level argument use the current level, here 8, and LogSlotEven sends nothing.
  const Case cases[] = {
      {[](auto& a) { a.LogLVMain("CoinContinue", 12); }, {"LVMain:CoinContinue:MainLevel_01:L00012"}},
      {[](auto& a) { a.LogLVColorLevel("Show_Auto", 2); }, {"LVColorfulLevel:Show_Auto:MainLevel_01:L00002"}},
      {[](auto& a) { a.LogVideoAddBall(true); }, {"VideoAddBall:BeforeGame:MainLevel_01:L00008"}},
      {[](auto& a) { a.LogVideoAddBall(false); }, {"VideoAddBall:InGame:MainLevel_01:L00008"}},
      {[](auto& a) { a.LogRSUndo(); }, {"RSUndo:MainLevel_01:L00008"}},
      {[](auto& a) { a.LogRSGameGift("Portal", "show"); }, {"RSGameGift1:Portal:show", "RSGameGift2:show:Portal"}},
      {[](auto& a) { a.LogRSDraw("OpenSlots"); }, {"SourceDraw:OpenSlots"}},
      {[](auto& a) { a.LogRSDrawDouble(8); }, {"SourceDrawVideoDouble:RSGlodAim"}},
      {[](auto& a) { a.LogRSLife("CoinBuy300"); }, {"RSLife:CoinBuy300"}},
      {[](auto& a) { a.LogRVCoinExtra("Watch", "40"); }, {"RVCoinExtra:Watch:40"}},
      {[](auto& a) { a.LogShopSkin("VideoTry2", "7"); }, {"ShopSkin:VideoTry2:7"}},
      {[](auto& a) { a.LogQuestNomal("GetGift", "collectStar_2"); }, {"Quest_Normal:collectStar_2:GetGift"}},
      {[](auto& a) { a.LogQuestDaily("UnComplete", "50%", "daily_3"); }, {"Quest_Daily:daily_3:UnComplete:50%"}},
      {[](auto& a) { a.LogSlotEven(3); }, {}},
  };
  for (const Case& c : cases) {
    Forget();
    c.call(Catalogue());
    EXPECT_EQ(Design(), c.names);
    for (const Call& call : Calls(GA, "design")) EXPECT_TRUE(call.value.is_null()) << call.name;
  }
  EXPECT_TRUE(FirebaseEvents().empty());
  EXPECT_TRUE(FacebookEvents().empty());
}

TEST_F(GameEventsTest, RewardsGoToDiamondOrPropEventsWithTheirCount) {
  currentLevel = 8;
  // Each pair is a reward code and its count. Code 16 stands before code 4 on purpose: it is
  // skipped with an error and the rest of the list must still be sent, giving four events for five
  // rewards.
  const std::vector<QovReward> rewards = {{1, 30}, {10, 2}, {8, 1}, {16, 1}, {4, 3}};
  Catalogue().LogRSAddRewards(rewards, PlinkoraAnalysis::RSSourceQuest);

  const std::vector<Call> design = Calls(GA, "design");
  ASSERT_EQ(design.size(), 4u);
  EXPECT_EQ(design[0].name, "RSCoin:SourceQuest:MainLevel_01:L00008");
  EXPECT_EQ(design[0].value, 30.0);
  EXPECT_EQ(design[1].name, "RSLife:SourceQuest:MainLevel_01:L00008");
  EXPECT_EQ(design[1].value, 2.0);
  EXPECT_EQ(design[2].name, "RSGlodAim:SourceQuest:MainLevel_01:L00008");
  EXPECT_EQ(design[3].name, "RSAddBall:SourceQuest:MainLevel_01:L00008");
  EXPECT_EQ(design[3].value, 3.0);
  // The skin reward (16) has no prop key.
  EXPECT_EQ(CountLogged("LogProp error, propKey empty"), 1);
}

TEST_F(GameEventsTest, CodeWithoutPropKeyLogsAnErrorAndSendsNothing) {
  for (int code : {0, 11, 16, -1}) {
    Forget();
    Catalogue().LogPropInMainLevel(code, PlinkoraAnalysis::RSSinkMainLevel, 1, 42);
    Catalogue().LogRSDrawDouble(code);
    // Both calls log the same error, hence two lines per code. The whole log is read afterwards,
    // not just the design events, so a record of another kind would fail the check as well.
    EXPECT_EQ(CountLogged("LogProp error, propKey empty"), 2) << code;
    EXPECT_TRUE(standins::CallLog::Read(GA).empty()) << code;
  }
  Forget();
  Catalogue().LogPropInMainLevel(8, PlinkoraAnalysis::RSSinkMainLevel, 1, 42);
  EXPECT_EQ(Design(), (Names_{"RSGlodAim:SinkMainLevel:MainLevel_01:L00042"}));

  const std::pair<int, const char*> keys[] = {{1, "RSCoin"},          {2, "RSBrickCutHalf"}, {3, "RSBrickCutRow"},
                                              {4, "RSAddBall"},       {5, "RSBallDoubleLife"}, {6, "RSAddIron"},
                                              {7, "RSRandomProp"},    {8, "RSGlodAim"},      {9, "RSMoveUp"},
                                              {10, "RSLife"}};
  for (const auto& [code, key] : keys) EXPECT_EQ(PlinkoraAnalysis::PropKey(code), key);
}

TEST_F(GameEventsTest, QuestRecordsReportThroughTheirHooks) {
  // The records do not call the catalogue directly; these hooks reach it because Boot has run its
  // Init.
  RecordsHooks::QuestNomal("Complete", "collectStar_2");
  RecordsHooks::QuestDaily("GetGift", "0", "daily_1");
  EXPECT_EQ(Design(), (Names_{"Quest_Normal:collectStar_2:Complete", "Quest_Daily:daily_1:GetGift:0"}));
}

TEST_F(GameEventsTest, UnfinishedLevelIsReportedOnLeavingAndOnReturn) {
  currentLevel = 5;
  Catalogue().StartLevel(5, false);
  currentLevel = 6;  // the controller has moved on; the reports name the level that was left
  Forget();
  engine::MainLoop::SendApplicationPause(true);
  engine::MainLoop::SendApplicationPause(true);
  // Leaving an unfinished level keeps the state at Start, so each pause sends its own report. The
  // return is different: the first one clears the flag and the second finds nothing to send.
  EXPECT_EQ(Design(), (Names_{"LVUnfinish:Quit:MainLevel_01:L00005", "LVUnfinish:Quit:MainLevel_01:L00005"}));
  // The key is the unformatted event text, braces included. It must stay exactly like this, or
  // flags already saved on a device would no longer be found.
  EXPECT_EQ(engine::Prefs::GetInt("LVUnfinish:{0}:{1}"), 1);
  EXPECT_EQ(Catalogue().levelState, State::Start);

  Forget();
  engine::MainLoop::SendApplicationPause(false);
  engine::MainLoop::SendApplicationPause(false);
  EXPECT_EQ(Design(), (Names_{"LVUnfinish:Resume:MainLevel_01:L00005"}));
  // The default of 7 tells a stored 0 from a missing key: the flag is reset, not deleted.
  EXPECT_EQ(engine::Prefs::GetInt("LVUnfinish:{0}:{1}", 7), 0);
}

TEST_F(GameEventsTest, LostLevelIsReportedOnceOnLeavingAndOnReturn) {
  currentLevel = 501;
  Catalogue().StartLevel(501, false);
  Catalogue().FailLevel(501, false);
  currentLevel = 502;
  Forget();
  Catalogue().OnApplicationPause(true);
  // The first pause takes the state from Fail to Undefine, so the second one sends nothing. This
  // is where a lost level differs from an unfinished one, which is reported at every pause.
  EXPECT_EQ(Catalogue().levelState, State::Undefine);
  Catalogue().OnApplicationPause(true);
  EXPECT_EQ(Design(), (Names_{"LostQuit_LvFail:MainLevel_02:L00501"}));
  EXPECT_EQ(engine::Prefs::GetInt("LostQuit_LvFail:{0}"), 1);

  Catalogue().OnApplicationPause(false);
  EXPECT_EQ(Design(), (Names_{"LostQuit_LvFail:MainLevel_02:L00501", "LostResume_LvFail:MainLevel_02:L00501"}));
  EXPECT_EQ(engine::Prefs::GetInt("LostQuit_LvFail:{0}", 7), 0);
}

TEST_F(GameEventsTest, NothingIsReportedForAWonOrUntouchedLevel) {
  Catalogue().OnApplicationPause(true);
  Catalogue().StartLevel(4, false);
  Catalogue().FinishLevel(4, 3, false);
  Forget();
  Catalogue().OnApplicationPause(true);
  // A return reports any flag it finds, so this step also shows that the pauses left none behind.
  Catalogue().OnApplicationPause(false);
  EXPECT_TRUE(Design().empty());
}

TEST_F(GameEventsTest, LevelLeftInTheBackgroundIsReportedAfterTheNextStart) {
  currentLevel = 5;
  Catalogue().StartLevel(5, false);
  Catalogue().OnApplicationPause(true);
  // The preferences survive the restart but the catalogue does not, so the level reported later,
  // 5, can only come from what was saved at the pause.
  Restart();  // killed in the background

  currentLevel = 9;
  Boot(/*startAnalytics=*/false);
  // Not ready yet: the flag waits for analytics.
  Catalogue().OnApplicationPause(false);
  EXPECT_TRUE(standins::CallLog::Read(GA).empty());
  EXPECT_EQ(engine::Prefs::GetInt("LVUnfinish:{0}:{1}"), 1);

  // Handing over the providers is enough to send the waiting report; no further return to the app
  // is needed. It names level 5 although the controller is at 9 by now.
  StartAnalytics();
  EXPECT_EQ(Design(), (Names_{"LVUnfinish:Resume:MainLevel_01:L00005"}));
  EXPECT_EQ(engine::Prefs::GetInt("LVUnfinish:{0}:{1}", 7), 0);

  // A flag from a save that did not keep its level names the controller's level.
  Restart();
  // Only the flag is written, without a level. The report then falls back to level 9, which also
  // shows that the level 5 reported earlier is not used again.
  engine::Prefs::SetInt("LostQuit_LvFail:{0}", 1);
  Boot();
  EXPECT_EQ(Design(), (Names_{"LostResume_LvFail:MainLevel_01:L00009"}));
}

TEST_F(CatalogueTest, EventsBeforeTheProvidersAreLost) {
  QovPlayerPrefs::SetInt("IsFirstPlayer", 0);
  Boot(/*startAnalytics=*/false);
  Catalogue().StartLevel(3, false);
  Catalogue().LogRSUndo();
  StartAnalytics();
  // Events sent before the providers arrive are dropped, not queued, and starting analytics does
  // not bring them back. Only the pause flags wait, because they are kept in the preferences.
  EXPECT_TRUE(Design().empty());
  EXPECT_TRUE(Calls(GA, "progression").empty());
  Catalogue().LogRSUndo();
  EXPECT_EQ(Design(), (Names_{"RSUndo:MainLevel_01:L00001"}));
}

}  // namespace
}  // namespace analyticstest
