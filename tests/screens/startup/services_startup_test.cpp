// The outside services as a cold start of the game meets them: the services chain behind the
// loading view, attribution started with its scene object, the consent service's answers from
// the data folder, and the quit dialog on back at home.
#include <algorithm>

#include "StartupFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Files.h"
#include "screens/ScreenServices.h"
#include "services/ads/AdSdk.h"
#include "services/integration/AdLogicManager.h"
#include "services/standins/CallLog.h"
#include "services/standins/MaxSdk.h"
#include "services/standins/PlatformServices.h"
#include "tests/support/ServicesChainLines.h"

using namespace startuptest;

namespace {

class ServicesStartupTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::Files::CreateFolder(engine::Files::DataFolder());
  }

  // The remote values come from the engine's store, which reads them from the data folder.
  void RemoteValues(const std::string& json) {
    ShadowAssets({{"QovSdk/Settings.json", R"({"remoteConfigMode":2})"}});
    WriteData(std::string(standins::RemoteValuesSource::FileName), json);
  }
  static void WriteData(const std::string& name, const std::string& text) {
    engine::Files::Write(engine::Files::Join(engine::Files::DataFolder(), name), text);
  }
  static std::vector<std::string> CallNames(std::string_view file) {
    std::vector<std::string> out;
    for (const engine::OrderedJson& j : standins::CallLog::ReadFile(file)) out.push_back(j.value("call", ""));
    return out;
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  std::vector<std::string> InitLines() const { return testsupport::ChainInitLines(lines); }
  bool ChainDone() const { return Logged("Init...NotificationManager Ready"); }
  static bool AdsStarted() { return Qov::AdSdk::Instance()->isAdInited(); }
};

TEST_F(ServicesStartupTest, ColdStartRunsTheWholeChainInOrderBehindTheLoadingView) {
  int progressAtChain = -1;
  engine::Log::SetSink([&](std::string_view line) {
    lines.emplace_back(line);
    if (line.find("InitSetting...") != std::string_view::npos && UIControl::gUIControl)
      progressAtChain = UIControl::gUIControl->mLoadingProgress;
  });
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return ChainDone(); }, 10));
  // Started once, in the loading step after the controller was published.
  EXPECT_EQ(progressAtChain, 0);
  const std::vector<std::string>& expected = testsupport::ColdStartChainLines();

  EXPECT_EQ(InitLines(), expected);
  EXPECT_TRUE(AdsStarted());
  EXPECT_EQ(Qov::AdSdk::BANNER_POSITION, Qov::AdBannerPosition::Top);

  // The stand-ins saw the calls: attribution started by its own object, the mediation SDK,
  // the reminders; "show_cmp" is off in the shipped table, so the consent service is not asked.
  const std::vector<std::string> attribution = CallNames(standins::AppsFlyerSdk::LogFile);
  ASSERT_GE(attribution.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(attribution.begin(), attribution.begin() + 3),
            (std::vector<std::string>{"init", "set_debug", "start"}));
  EXPECT_TRUE(Has(standins::MaxSdk::RecordedNames("call"), "InitializeSdk"));
  EXPECT_TRUE(Has(CallNames(standins::NotificationSdk::LogFile), "initialize"));
  EXPECT_TRUE(CallNames(standins::ConsentSdk::LogFile).empty());

  // A first run: level 1 at once, and its start is the first game start attribution hears of.
  EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
  bool firstStart = false;
  for (const engine::OrderedJson& j : standins::CallLog::ReadFile(standins::AppsFlyerSdk::LogFile))
    firstStart = firstStart || j.dump().find("First_Game_Start") != std::string::npos;
  EXPECT_TRUE(firstStart);

  // The next start runs the chain again, once.
  Restart();
  lines.clear();
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return ChainDone(); }, 10));
  Frames(30);
  EXPECT_EQ(InitLines(), expected);
}

TEST_F(ServicesStartupTest, TheConsentServiceGatesTheAdsByItsAnswer) {
  struct Case {
    const char* name;
    const char* script;  // consent-script.json
    bool cmpReset;
    bool adsStart;
    const char* result;  // the chain's result line; empty for none
    const char* consentCall;  // a call the consent service must have seen
  };
  const Case cases[] = {
      {"granted in the form", R"({"status":2,"formAvailable":true,"statusAfterForm":3})", false, true,
       "ByRemoteConfig result:3", "show_form"},
      {"refused before, reset by the remote rule", R"({"status":3,"purposeConsents":"0000"})", true, true,
       "ByRemoteConfig result:3", "reset"},
      {"refused before, no reset allowed", R"({"status":3,"purposeConsents":"0000"})", false, true,
       "ByRemoteConfig result:3", "request_update"},
      {"no form to show", R"({"status":2,"formAvailable":false})", false, true, "ByRemoteConfig result:2",
       "request_update"},
      {"not required", R"({"status":1})", false, true, "ByRemoteConfig result:1", "request_update"},
      {"service error", R"({"error":true})", false, true, "ByRemoteConfig result:0", "request_update"},
      {"never answers", R"({"answers":false})", false, false, "", "request_update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteValues(std::string(R"({"show_cmp":true,"cmp_reset":)") + (c.cmpReset ? "true" : "false") + "}");
    WriteData("consent-script.json", c.script);
    lines.clear();
    Boot();
    Frames(120);
    EXPECT_EQ(AdsStarted(), c.adsStart);
    EXPECT_EQ(CountLogged("Init...NotificationManager..."), c.adsStart ? 1 : 0);
    if (*c.result) EXPECT_EQ(CountLogged(std::string("Init...CheckConsentInformation ") + c.result), 1);
    else EXPECT_FALSE(Logged("Init...CheckConsentInformation ByRemoteConfig result:"));
    const std::vector<std::string> calls = CallNames(standins::ConsentSdk::LogFile);
    EXPECT_TRUE(Has(calls, c.consentCall));
    EXPECT_EQ(Has(calls, "reset"), std::string(c.consentCall) == "reset");
    // Without ads the game still plays: level 1 is on screen.
    EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
    Restart();
    std::error_code ec;
    std::filesystem::remove_all(engine::Files::DataFolder(), ec);
    engine::Files::CreateFolder(engine::Files::DataFolder());
    engine::Prefs::Close();
    std::filesystem::remove(folder + "/prefs.db", ec);
    OpenPrefs();
  }
}

TEST_F(ServicesStartupTest, TheUpgradePromptOpensAtTheEndOfTheLoadingWhenAsked) {
  RemoteValues(R"({"app_opts":"force_redirect=2;redirect_url=https%3A%2F%2Fexample.org"})");
  Boot();
  Frames(5);
  EXPECT_EQ(Popups(), std::vector<std::string>{"QovCommonMsgDialog"});
}

TEST_F(ServicesStartupTest, BackAtHomeOpensTheQuitWindowAndBackAgainClosesIt) {
  StartedBefore();
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return ChainDone(); }, 10));
  ASSERT_EQ(Views(), std::vector<std::string>{"UIHome"});
  // A returning player's day opens with the daily login.
  ASSERT_TRUE(CloseDailyLogin());
  ASSERT_EQ(Popups(), std::vector<std::string>{});
  const int f = engine::Time::frameCount();
  ASSERT_TRUE(engine::ScriptedInput::InstallText(
      std::to_string(f + 2) + " back\n" + std::to_string(f + 30) + " back\n",
      "back.txt"));
  Frames(20);
  EXPECT_EQ(Popups(), std::vector<std::string>{"QovQuitWindow"});
  Frames(30);
  engine::ScriptedInput::Uninstall();
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Views(), std::vector<std::string>{"UIHome"});
}

TEST_F(ServicesStartupTest, TheWinDialogsRatingQuestionFollowsTheRatingSchedule) {
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return ChainDone(); }, 10));
  // The shipped table asks every third chance.
  std::vector<bool> due;
  for (int i = 0; i < 6; ++i) due.push_back(ScreenServices::IsShowRate());
  EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_NE(engine::Prefs::GetString("RateCtrlSaveDate", "").find("\"askedRateTime\":6"), std::string::npos)
      << engine::Prefs::GetString("RateCtrlSaveDate", "");
}

}  // namespace
