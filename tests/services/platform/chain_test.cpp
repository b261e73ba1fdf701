// The services start-up chain run on its own, from the shipped settings and default table.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/QovCommonMsgDialog.h"
#include "framework/core/AdUtils.h"
#include "services/ads/AdMaxM.h"
#include "services/config/RemoteConfigProvider.h"
#include "services/integration/AdLogicManager.h"
#include "services/promo/QovQuitWindow.h"
#include "services/promo/SelfAdWrapper.h"
#include "services/notifications/NotificationManager.h"
#include "services/standins/FirebaseSdk.h"
#include "tests/services/platform/PlatformFixture.h"
#include "tests/support/ServicesChainLines.h"

namespace platformtest {
namespace {

class ChainTest : public PlatformTest {
 protected:
  // skipNtf leaves the reminders out. With checkRemoteConfig false the consent service is asked
  // without going by the remote flag.
  void StartChain(bool skipNtf = false, bool checkRemoteConfig = true) {
    Qov::AdLogicManager::Instance()->InitWithCmpCheck(Canvas(), nullptr, skipNtf, true, checkRemoteConfig);
  }
  std::vector<std::string> InitLines() const { return testsupport::ChainInitLines(lines); }
};

// The chain is asked for three times: twice before any frame has run and once after its last step.
// Comparing the whole list of start-up lines catches a step that is missing, repeated or out of
// place.
TEST_F(ChainTest, ColdStartRunsEveryStepInOrderOnce) {
  StartChain();
  StartChain();  // the start-up asks again: nothing more happens
  ASSERT_TRUE(RunFramesUntil([&] { return Logged("Init...NotificationManager Ready"); }, 5));
  StartChain();
  Frames(5);

  EXPECT_EQ(InitLines(), testsupport::ColdStartChainLines());
  EXPECT_TRUE(Qov::AdSdk::Instance()->isAdInited());
  // The shipped settings choose the local table and leave the log on.
  EXPECT_TRUE(Logged("Setting, isDebugLogEnable : True , isInfoLogEnable : True , isWarringLogEnable : True , "
                     "isExceptionLogEnable : True , remoteConfigMode : Local , isAdmobOpenbidding : False"));
  EXPECT_EQ(Calls(standins::NotificationSdk::LogFile, "initialize").size(), 1u);
  // The shipped table schedules the default one-time reminders.
  std::vector<int64_t> ids;
  // The id of a one-time reminder is its delay in seconds, so 86400 is one day, 259200 three days
  // and 2160000 twenty-five days.
  for (const auto& n : standins::NotificationSdk::Pending()) ids.push_back(n.id);
  EXPECT_EQ(ids, (std::vector<int64_t>{86400, 259200, 432000, 1296000, 1728000, 2160000}));
}

// The table shipped with the game: every line is a key with a value, every option group
// splits into pairs with no piece lost, and the mediation provider loads a banner, an
// interstitial and a rewarded video from what the table names.
TEST_F(ChainTest, ShippedTableParsesAndLoadsTheFullScreenAdsWithTheBannerOff) {
  const std::optional<std::string> path = engine::Files::AssetsPath(Qov::DefaultConfig::ResourceFile);
  ASSERT_TRUE(path);
  const std::optional<std::string> text = engine::Files::ReadText(*path);
  ASSERT_TRUE(text);
  // The pieces are views, so text has to stay alive for the whole loop. A final line break leaves
  // one empty piece, which is dropped; a blank line among the rows still fails the field count
  // below.
  std::vector<std::string_view> rows = Qov::AdUtils::SplitKeepingEmpty(*text, '\n');
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  ASSERT_GT(rows.size(), 1u);
  for (size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(rows[i]));
    const std::vector<std::string_view> fields = Qov::AdUtils::SplitKeepingEmpty(rows[i], ',');
    // A comma inside a value would split it into a fourth field. This is an ASSERT because the
    // next lines index the fields.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_FALSE(fields[0].empty());
    EXPECT_FALSE(fields[2].empty());
    if (fields[1] == "group") {
      // Semicolons separate the pairs, so n of them mean n + 1 pairs: a=1;b=2 has one and must
      // give two entries. A piece the parser drops makes the dictionary too small.
      EXPECT_EQ(Qov::AdConfig::ParserParams2Dict(fields[2]).size(),
                static_cast<size_t>(std::count(fields[2].begin(), fields[2].end(), ';')) + 1);
    }
  }

  StartChain();
  Qov::AdBase* maxm = nullptr;
  // The provider may not exist yet, so it is looked up again on each pass. The capture by
  // reference leaves the found pointer in maxm for the checks after the wait.
  ASSERT_TRUE(RunFramesUntil([&] {
    maxm = Qov::AdSdk::Instance()->FindProvider("maxm");
    return maxm && maxm->IsInterstitalLoaded() && maxm->IsVideoLoaded();
  }, 10));
  EXPECT_TRUE(Qov::AdSdk::Instance()->IsVideoReady());
  EXPECT_TRUE(Qov::AdSdk::Instance()->IsInterstitialReady());
  EXPECT_FALSE(maxm->appKey.empty());
  EXPECT_FALSE(Logged("-Request Error"));  // no kind went out without its unit id
  // The banner stays off until the screens leave room for it at the top.
  Qov::AdSdk::Instance()->ShowBanner();
  Frames(2);
  EXPECT_FALSE(maxm->IsBannerLoaded());
  EXPECT_EQ(Qov::AdSdk::Instance()->currentBanner, nullptr);
}

TEST_F(ChainTest, FirebaseUnavailableBuildsTheChainWithoutItsProviders) {
  // Set before the chain starts, since the chain asks for the status on its way. It still reaches
  // its last step and builds the Facebook analytics provider, but not the Firebase one.
  standins::FirebaseSdk::SetDependencyStatus(2);
  StartChain();
  ASSERT_TRUE(RunFramesUntil([&] { return Logged("Init...NotificationManager Ready"); }, 5));
  EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: 2"));
  EXPECT_TRUE(Logged("Init...Firebase IsFirebaseRady: False"));
  EXPECT_FALSE(Logged("[Qov.Integration] FirebaseAnalytics"));
  EXPECT_TRUE(Logged("[Qov.Integration] FacebookAnalytics"));
}

TEST_F(ChainTest, SkippedNotificationsScheduleNothing) {
  StartChain(true);
  ASSERT_TRUE(RunFramesUntil([&] { return Qov::AdSdk::Instance()->isAdInited(); }, 5));
  // The ads are up at this point; the extra frames give a reminder step the chance to run, so its
  // absence means something.
  Frames(30);
  EXPECT_FALSE(Logged("Init...NotificationManager..."));
  EXPECT_TRUE(standins::NotificationSdk::Pending().empty());
}

// The consent service asked on every start (the plain check): what the chain does with each answer.
TEST_F(ChainTest, ConsentAnswersGateTheAdFacade) {
  struct Case {
    const char* name;
    standins::ConsentSdk::Script script;
    bool adsStart;
    const char* resultLine;  // empty: none
  };
  standins::ConsentSdk::Script neverAnswers;
  neverAnswers.answers = false;
  standins::ConsentSdk::Script neverButAllowed = neverAnswers;
  neverButAllowed.canRequestAds = true;
  standins::ConsentSdk::Script failing;
  failing.error = true;
  standins::ConsentSdk::Script required;
  required.status = 2;
  required.formAvailable = true;
  required.statusAfterForm = 3;
  standins::ConsentSdk::Script unknown;
  unknown.status = 0;
  // In these cases an answer, even an error, lets the ads start, while silence holds them back
  // unless ads were already allowed. The status reported is the one after the form: required
  // begins at 2 and ends as 3.
  const Case cases[] = {
      {"never answers, ads not allowed", neverAnswers, false, ""},
      {"never answers, ads allowed already", neverButAllowed, true, ""},
      {"service error", failing, true, "Init...CheckConsentInformation result:0"},
      {"form shown and agreed", required, true, "Init...CheckConsentInformation result:3"},
      {"answered without a status", unknown, true, "Init...CheckConsentInformation result:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    lines.clear();
    standins::ConsentSdk::SetScript(c.script);
    StartChain(false, false);
    Frames(60);
    EXPECT_EQ(Qov::AdSdk::Instance()->isAdInited(), c.adsStart);
    if (*c.resultLine) EXPECT_TRUE(Logged(c.resultLine));
    EXPECT_EQ(Calls(standins::ConsentSdk::LogFile, "request_update").size(), 1u);
    // Reminders come after the ads in the chain, so a start held at consent does not reach them.
    EXPECT_EQ(CountLogged("Init...NotificationManager..."), c.adsStart ? 1 : 0);
    // The request count above is per case, so the records are cleared before the next one.
    standins::CallLog::ClearFile(standins::ConsentSdk::LogFile);
  }
}

TEST_F(ChainTest, SettingsAssetSetsTheLogMaskAndRemoteMode) {
  struct Case {
    const char* name;
    const char* asset;  // null: no asset shipped
    int mask;
    Qov::RemoteMode mode;
    const char* line;
  };
  // The mask is 15 with all four levels on; turning off debug and warning leaves 10. A key that is
  // left out keeps its level on. An asset that is missing or cannot be parsed gives 15 and the
  // Engine mode, and a mode number out of range also ends as Engine.
  const Case cases[] = {
      {"missing", nullptr, 15, Qov::RemoteMode::Engine, ""},
      {"unreadable", "{\"isDebugLogEnable\": 3", 15, Qov::RemoteMode::Engine, "Error getting Settings: "},
      {"firebase, info and errors", R"({"isDebugLogEnable":false,"isWarringLogEnable":false,"remoteConfigMode":3})", 10,
       Qov::RemoteMode::Firebase, "remoteConfigMode : Firebase"},
      {"mode out of range", R"({"remoteConfigMode":9})", 15, Qov::RemoteMode::Engine, "remoteConfigMode : Engine"},
      {"all off", R"({"isDebugLogEnable":false,"isInfoLogEnable":false,"isWarringLogEnable":false,"isExceptionLogEnable":false})",
       0, Qov::RemoteMode::Engine, "isExceptionLogEnable : False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    lines.clear();
    // An earlier case may have left levels off in these static switches, so each case starts with
    // everything on.
    QovLog::SetLogType(15);
    engine::Log::SetEnabled(true);
    // The position of the case in the array names its folder, so no case finds an asset written by
    // another.
    const std::string assets = folder + "/assets-" + std::to_string(&c - cases);
    engine::Files::CreateFolder(assets + "/QovSdk");
    if (c.asset) engine::Files::Write(assets + "/QovSdk/Settings.json", c.asset);
    engine::AppConfig::Current().assetsDir = assets;
    StartChain();
    EXPECT_EQ(QovLog::flag.load(), c.mask);
    EXPECT_EQ(Qov::AdSdk::REMOTECONFIG_MODE, c.mode);
    if (*c.line) EXPECT_TRUE(Logged(c.line));
    // One line goes through the framework and one straight through the engine. A mask of 0
    // silences both, the plain engine line included; mask 10 lets both through.
    const size_t before = lines.size();
    QovLog::Error("after the settings");
    engine::Log::Write("a plain game line");
    EXPECT_EQ(lines.size() - before, c.mask ? 2u : 0u);
    // The chain goes on to the Firebase check whatever the asset said.
    EXPECT_TRUE(standins::FirebaseSdk::CheckPending());
  }
  // The last case leaves logging off, and these switches outlive the test.
  engine::Log::SetEnabled(true);
  QovLog::SetLogType(15);
}

TEST_F(ChainTest, QuitWaitsWhileAPopUpIsOpenUnderTheAdCanvas) {
  Qov::AdLogicManager* logic = Qov::AdLogicManager::Instance();
  EXPECT_TRUE(logic->CanShowQuit());  // no ad canvas before the chain
  logic->ShowQuit();
  EXPECT_FALSE(logic->IsQuitDialogActive());
  StartChain();
  ASSERT_TRUE(RunFramesUntil([] { return Qov::AdSdk::Instance()->isAdInited(); }, 5));
  EXPECT_TRUE(logic->CanShowQuit());
  EXPECT_FALSE(logic->CloseSelfAdDialog());
  // The dialog is placed under the ad canvas, which is where the quit check looks for open
  // pop-ups.
  QovCommonMsgDialog::Show("Title", "Text", [] {}, &Canvas()->transform());
  EXPECT_FALSE(logic->CanShowQuit());
  logic->ShowQuit();
  EXPECT_FALSE(logic->IsQuitDialogActive());
  EXPECT_TRUE(logic->CloseSelfAdDialog());
  Frames(2);
  EXPECT_TRUE(Canvas()->GetComponentsInChildren<QovCommonMsgDialog>().empty());
  EXPECT_TRUE(logic->CanShowQuit());
  // Nothing open: without a campaign the plain quit window opens under the ad canvas, once.
  logic->ShowQuit();
  logic->ShowQuit();
  EXPECT_TRUE(logic->IsQuitDialogActive());
  EXPECT_EQ(Canvas()->GetComponentsInChildren<QovQuitWindow>().size(), 1u);
}

TEST_F(ChainTest, TheProviderFactoryKnowsTheOwnAndTheMediationProviders) {
  Qov::AdLogicManager* logic = Qov::AdLogicManager::Instance();
  EXPECT_NE(dynamic_cast<SelfAdWrapper*>(logic->OnCreateAdItem("own").get()), nullptr);
  EXPECT_NE(dynamic_cast<Qov::AdMaxM*>(logic->OnCreateAdItem("maxm").get()), nullptr);
  // Names match exactly, with case counted: OWN is not own. An unknown name gives null, so callers
  // have to check the result.
  for (const char* other : {"admob", "", "OWN"}) EXPECT_EQ(logic->OnCreateAdItem(other), nullptr) << other;
}

TEST_F(ChainTest, UpgradePromptFollowsTheRemoteRedirect) {
  struct Case {
    const char* group;
    int buttons;
  };
  // A value of 3 opens a prompt with one button, and 2 opens one with two. The other numbers here,
  // and a word in place of a number, open nothing. The address may be plain or percent-encoded.
  const Case cases[] = {{"force_redirect=3;redirect_url=https%3A%2F%2Fexample.com%2Fnew", 1},
                        {"force_redirect=2;redirect_url=https://example.com", 2},
                        {"force_redirect=1", 0},
                        {"force_redirect=0", 0},
                        {"", 0},
                        {"force_redirect=two", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Restart();
    StartConfig({{"app_opts", c.group}});
    Qov::AdLogicManager::Instance()->ShowUpgradeDialog(Canvas());
    std::vector<QovCommonMsgDialog*> open = Canvas()->GetComponentsInChildren<QovCommonMsgDialog>();
    ASSERT_EQ(open.size(), c.buttons ? 1u : 0u);
    if (!c.buttons) continue;
    EXPECT_EQ(open[0]->btnDataList.size(), static_cast<size_t>(c.buttons));
  }
}

}  // namespace
}  // namespace platformtest
