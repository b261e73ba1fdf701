// Remote configuration providers, consent, rating, reminders and attribution on their own.
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/core/DataGDPRConfirm.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/ads/AdSdkEvents.h"
#include "services/analytics/ServicesHooks.h"
#include "services/attribution/QovAppsFlyer.h"
#include "services/consent/UmpManager.h"
#include "services/integration/AdLogicManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/rating/RateController.h"
#include "tests/services/platform/PlatformFixture.h"
#include "tests/support/HttpServer.h"

namespace platformtest {
namespace {

using testsupport::HttpServer;

class ProvidersTest : public PlatformTest {};

TEST_F(ProvidersTest, LocalTableAndFirebaseDefaultsReadDuplicatesAndEmptiesApart) {
  Qov::DefaultConfig local;
  local.InitFromText("key,type,value\na,x,1\na,x,2\n\nb,x,\n");
  EXPECT_EQ(local.GetValue("a"), "2");
  EXPECT_EQ(local.defaultParams.count("b"), 1u);
  EXPECT_TRUE(Logged("default line : 3 is empty!"));
  const auto defaults = Qov::FirebaseRemoteConfig::LoadDefaultsFromText("key,type,value\na,x,1\na,x,2\n\nb,x,\n");
  EXPECT_EQ(defaults.at("a"), "1");
  EXPECT_EQ(defaults.count("b"), 0u);
  EXPECT_TRUE(Logged("LoadDefaults default line : 3 is empty!"));
}

TEST_F(ProvidersTest, EngineStoreReadsTheDataFolderFileAndAnswersDefaultsUntilThen) {
  // No values file exists yet, so this store stays unready and answers with zero, false or empty
  // text instead of failing.
  Qov::EngineRemoteConfig store;
  store.Init();
  EXPECT_FALSE(store.Ready());
  EXPECT_EQ(store.DoubleValue("x"), 0);
  EXPECT_FALSE(store.BoolValue("x"));
  EXPECT_EQ(store.StringValue("x"), "");
  Restart();
  WriteData("remote-values.json", R"({"show_cmp":true,"ad_opts":"banner_on=1","delay":"soon","n":2.5})");
  Qov::EngineRemoteConfig filled;
  filled.Init();
  Frames(2);
  ASSERT_TRUE(filled.Ready());
  EXPECT_TRUE(filled.BoolValue("show_cmp"));
  EXPECT_EQ(filled.GetValue("ad_opts"), "banner_on=1");
  EXPECT_EQ(filled.DoubleValue("n"), 2.5);
  EXPECT_EQ(filled.DoubleValue("delay"), 0);  // not a number: absent
}

TEST_F(ProvidersTest, EngineStoreThatNeverFillsFallsBackToTheLocalTableAfterTenWaits) {
  // No values file is written, so the Engine store cannot become ready. The waits come about a
  // second apart: at 9.5 seconds the tenth is still open, at 10.5 it is over. The local table then
  // takes over, so it has to be among the providers given to Init.
  Qov::AdSdk::REMOTECONFIG_MODE = Qov::RemoteMode::Engine;
  Qov::AdConfig::Instance()->Init({std::make_shared<Qov::DefaultConfig>(), std::make_shared<Qov::EngineRemoteConfig>()});
  RunSeconds(9.5);
  EXPECT_FALSE(Qov::AdConfig::Instance()->ready);
  RunSeconds(1);
  ASSERT_TRUE(Qov::AdConfig::Instance()->ready);
  EXPECT_EQ(Qov::AdConfig::Instance()->remoteConfig->GetMode(), Qov::RemoteMode::Local);
  EXPECT_EQ(Qov::AdConfig::Instance()->forChildAge, 18);  // from the shipped table
}

TEST_F(ProvidersTest, FirebaseFetchesFromTheLoopbackServiceAndCopiesAfterActivation) {
  HttpServer server;
  ASSERT_TRUE(server.Ok());
  server.Set("/config", {200, R"({"app_opts":"rate_pop=5","show_cmp":"maybe","video":"12"})"});
  standins::RemoteValuesSource::SetEndpoint(server.Url("/config"));
  // Without this flag the provider does not become ready, as the dependencies-missing case of the
  // next test shows. The endpoint is also set before Init, which starts the fetch.
  Qov::ServicesChainState::SetFirebaseReady(true);
  Qov::FirebaseRemoteConfig fb;
  fb.Init();
  ASSERT_TRUE(RunFramesUntil([&] { return fb.Ready(); }, 5));
  EXPECT_EQ(fb.GetValue("app_opts"), "rate_pop=5");
  EXPECT_EQ(fb.DoubleValue("video"), 12);
  // A flag the service cannot convert fails the read, so the ad configuration uses its default.
  EXPECT_THROW(fb.BoolValue("show_cmp"), Qov::RemoteReadError);
  // In-app defaults from the shipped table are copied too.
  EXPECT_EQ(fb.GetValue("age_opts"), "forchild=18");
  EXPECT_TRUE(Logged(" Fetch completed successfully!"));
}

TEST_F(ProvidersTest, FirebaseStaysNotReadyOnEveryFailure) {
  struct Case {
    const char* name;
    bool firebaseReady;
    int status;  // the server's answer; 0: the fetch never answers
    const char* line;
  };
  const Case cases[] = {{"dependencies missing", false, 200, ""},
                        {"server error", true, 500, " Fetch failed for unknown reason"},
                        {"not a JSON object", true, 200, " Fetch encountered an error."},
                        {"never answers", true, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    lines.clear();
    HttpServer server;
    // Status 0 marks a fetch that never answers, so the server gets a plain 200 for it. The text
    // [1] is well-formed JSON but an array, and the provider accepts only an object.
    server.Set("/config", {c.status ? c.status : 200, std::string(c.name) == "not a JSON object" ? "[1]" : "{}"});
    standins::RemoteValuesSource::SetEndpoint(server.Url("/config"));
    // Set in every case, on or off, so that the choice of an earlier case does not carry over.
    standins::FirebaseRemoteConfigSdk::SetNeverAnswers(c.status == 0);
    Qov::ServicesChainState::SetFirebaseReady(c.firebaseReady);
    Qov::FirebaseRemoteConfig fb;
    fb.Init();
    RunFramesUntil([&] { return fb.Ready(); }, 1);
    EXPECT_FALSE(fb.Ready());
    // Even the in-app default for age_opts, forchild=18 in the shipped table, stays hidden while
    // the provider is not ready.
    EXPECT_EQ(fb.GetValue("age_opts"), "");
    if (*c.line) EXPECT_TRUE(Logged(c.line));
  }
}

class ConsentTest : public PlatformTest {};

TEST_F(ConsentTest, EachServiceAnswerReportsItsStatusAndEvents) {
  // The list of statuses holds every callback in order, so a single expected entry also proves
  // that the status is reported only once.
  struct Case {
    const char* name;
    std::map<std::string, std::string> remote;
    standins::ConsentSdk::Script script;
    std::vector<int> statuses;
    std::vector<std::string> events;  // name:value
    bool reset;
  };
  // Starts from the script's defaults with a chosen status. In these cases 1 is not required, 2 is
  // required and 3 is obtained, while 0 comes back when the service was not asked or failed.
  auto S = [](int status) {
    standins::ConsentSdk::Script s;
    s.status = status;
    return s;
  };
  standins::ConsentSdk::Script noForm = S(2);
  noForm.formAvailable = false;
  standins::ConsentSdk::Script loadFails = S(2);
  loadFails.formLoadError = true;
  standins::ConsentSdk::Script dismissFails = S(2);
  dismissFails.dismissError = true;
  standins::ConsentSdk::Script refused = S(3);
  // One character per purpose, the first for purpose 1: 0111 refuses it and gives the next three.
  refused.purposeConsents = "0111";
  standins::ConsentSdk::Script none = S(3);
  none.purposeConsents = "";
  standins::ConsentSdk::Script failing;
  failing.error = true;
  const std::map<std::string, std::string> ask = {{"show_cmp", "true"}};
  const std::map<std::string, std::string> askReset = {{"show_cmp", "true"}, {"cmp_reset", "true"}};
  // Status 2 leads to the form. If the form is missing, fails to load or fails on dismissal, the
  // status stays 2; once agreed to, it becomes 3. With status 3 no form event is expected, but a
  // refused purpose 1 causes a reset when cmp_reset allows it, and the status reported is still 3.
  const Case cases[] = {
      {"not asked", {{"show_cmp", "false"}}, S(1), {0}, {}, false},
      {"show_cmp unreadable", {}, S(1), {0}, {}, false},
      {"not required", ask, S(1), {1}, {"cmp_pop_show:not_request", "cmp_pop_status:not_request"}, false},
      {"form agreed", ask, S(2), {3}, {"cmp_pop_show:show_success", "cmp_pop_status:obtained"}, false},
      {"no form", ask, noForm, {2}, {}, false},
      {"form load fails", ask, loadFails, {2}, {"cmp_pop_show:update_fail"}, false},
      {"form dismiss fails", ask, dismissFails, {2}, {"cmp_pop_show:show_fail"}, false},
      {"service error", ask, failing, {0}, {"cmp_pop_show:update_fail"}, false},
      {"obtained, purpose 1 refused, reset allowed", askReset, refused, {3}, {"cmp_reset:"}, true},
      {"obtained, purpose 1 refused, reset not allowed", ask, refused, {3}, {}, false},
      {"obtained, nothing stored, reset allowed", askReset, none, {3}, {"cmp_reset:"}, true},
      {"obtained, purpose 1 given", askReset, S(3), {3}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartConfig(c.remote);
    standins::ConsentSdk::SetScript(c.script);
    std::vector<int> statuses;
    std::vector<std::string> events;
    Qov::UmpManager* ump = Qov::UmpManager::Instance();
    // Installed before the check, because events may fire while it runs. An event is recorded with
    // its first parameter only; one without parameters ends in the colon, as cmp_reset: does.
    ump->SetConsentInfoEventCallback([&](const std::string& name, const std::map<std::string, std::string>& p) {
      events.push_back(name + ":" + (p.empty() ? std::string() : p.begin()->second));
    });
    ump->CheckConsentInformationByRemoteConfig([&](int s) { statuses.push_back(s); });
    Frames(5);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Calls(standins::ConsentSdk::LogFile, "reset").size(), c.reset ? 1u : 0u);
    standins::CallLog::ClearFile(standins::ConsentSdk::LogFile);
  }
}

TEST_F(ConsentTest, ConsentDialogStoresTheAnswerAndItsFirstShow) {
  struct Case {
    bool agree;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.agree);
    Restart();
    // Stored preferences survive Restart, so the first case's answer would otherwise keep the
    // dialog from opening in the second.
    engine::Prefs::DeleteAll();
    // Creating the instance is enough to store the defaults: not shown yet, and agreed until the
    // player says otherwise.
    Qov::DataGDPRConfirm::Instance();
    EXPECT_EQ(Stored("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
    Qov::AdLogicManager::Instance()->ShowGDPRDialog(Canvas());
    auto dialogs = Canvas()->GetComponentsInChildren<Qov::UIGDPRConfirmDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    Frames(2);
    (c.agree ? dialogs[0]->mAgreeBtn : dialogs[0]->mDisagreeBtn)->Press();
    Frames(2);
    // Either button clears firstShow, and the dialog stays shut afterwards whichever answer was
    // stored.
    EXPECT_EQ(Stored("GDPRConfirm"), std::string(R"({"firstShow":false,"agree":)") + (c.agree ? "true" : "false") + "}");
    EXPECT_TRUE(Canvas()->GetComponentsInChildren<Qov::UIGDPRConfirmDialog>().empty());
    // Shown once: the opener does nothing afterwards.
    Qov::AdLogicManager::Instance()->ShowGDPRDialog(Canvas());
    EXPECT_TRUE(Canvas()->GetComponentsInChildren<Qov::UIGDPRConfirmDialog>().empty());
  }
}

TEST_F(ConsentTest, AgeGateNeedsAnAgeInRangeBeforeItConfirms) {
  StartConfig({{"age_opts", "forchild=18"}});
  int confirmed = 0;
  Qov::QovAgeGate* gate = Qov::QovAgeGate::ShowAgeGate(&Canvas()->transform(), "", [&] { ++confirmed; });
  ASSERT_NE(gate, nullptr);
  Frames(1);
  EXPECT_FALSE(gate->uiConfirmBtn->interactable());
  // Called directly, past the disabled button, to reach the method's own check for a missing age.
  gate->OnConfirmBtnClick();  // no age yet: a shake, nothing stored
  EXPECT_EQ(gate->shakes, 1);
  EXPECT_EQ(engine::Prefs::GetInt("Prefs_AgeGate_Age", -1), -1);
  struct Case {
    float localX;
    int age;
  };
  // The positions fit a bar 500 wide with its centre at 0: (-65 + 250) / 500 is 0.37, so the age
  // is 37. Beyond the ends the age is held at 0 or 100, so 300 gives 100. Age 0 counts as no
  // choice and keeps the button disabled.
  for (const Case c : {Case{300, 100}, Case{-250, 0}, Case{-1000, 0}, Case{-65, 37}}) {
    gate->OnBGClickLocal(c.localX);
    EXPECT_EQ(gate->age, c.age) << c.localX;
    EXPECT_EQ(gate->uiConfirmBtn->interactable(), c.age != 0);
  }
  gate->uiSlider->SetValue(0.12f);
  EXPECT_EQ(gate->uiAgeText->text(), "12");
  gate->uiConfirmBtn->Press();
  Frames(2);
  EXPECT_EQ(confirmed, 1);
  // The limit itself is not a child's age: with forchild=18 an age of 12 is below it, while 18,
  // set further down, is not.
  EXPECT_EQ(Qov::AgeGateController::Instance()->GetUserAge(), 12);
  EXPECT_TRUE(Qov::AgeGateController::Instance()->IsADForChild());
  // Answered: the gate no longer opens and the caller goes on at once.
  EXPECT_EQ(Qov::QovAgeGate::ShowAgeGate(&Canvas()->transform(), "", [&] { ++confirmed; }), nullptr);
  EXPECT_EQ(confirmed, 2);
  Qov::AgeGateController::Instance()->SetUserAge(18);
  EXPECT_FALSE(Qov::AgeGateController::Instance()->IsADForChild());
}

// The two pop-ups the player clicks, drawn over an empty scene: a light panel in the middle of a
// dark shade, the age gate's slider filled to the age.
TEST_F(ConsentTest, PopUpsAsThePlayerSeesThem) {
  ASSERT_TRUE(engine::Renderer::Init(true));
  engine::Renderer::SetScreenSize(720, 1280);
  Canvas()->AddComponent<engine::CanvasScaler>();
  const std::string folder = std::string(PLINKORA_BINARY_DIR) + "/screenshots";
  ASSERT_TRUE(engine::Files::CreateFolder(folder));
  Qov::QovAgeGate* gate = Qov::QovAgeGate::ShowAgeGate(&Canvas()->transform(), "", nullptr);
  ASSERT_NE(gate, nullptr);
  Frames(2);
  gate->uiSlider->SetValue(0.37f);
  Frames(2);
  ASSERT_TRUE(engine::Renderer::SaveScreenshotNow(folder + "/age-gate.png"));
  engine::TexturePtr frame = engine::Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  // The sum of the three channels runs from 0 to 3, so below 0.5 is nearly black and above 2.5
  // nearly white. The first point is in the shade near a corner. The second is on the panel, on
  // the vertical centre line and 230 pixels from the middle of the 720 by 1280 screen.
  const engine::Color corner = frame->GetPixel(10, 10);
  const engine::Color panel = frame->GetPixel(360, 640 - 230);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);
  EXPECT_GT(panel.r + panel.g + panel.b, 2.5f);
  // The gate is closed first so that the consent dialog is drawn alone.
  gate->Close(false);
  Frames(2);
  Qov::AdLogicManager::Instance()->ShowGDPRDialog(Canvas());
  Frames(2);
  ASSERT_TRUE(engine::Renderer::SaveScreenshotNow(folder + "/consent-dialog.png"));
  engine::Renderer::Shutdown();
}

class RatingTest : public PlatformTest {};

TEST_F(RatingTest, PromptComesOnItsScheduleUntilThePlayerAnswers) {
  struct Case {
    const char* group;
    std::vector<bool> shows;  // IsShowRate at wins 1..n
  };
  // The prompt comes at every multiple of rate_pop: with 3, at wins 3 and 6. Zero, a negative
  // number or text that is not a number turns it off.
  const Case cases[] = {{"rate_pop=3", {false, false, true, false, false, true}},
                        {"rate_pop=1", {true, true, true}},
                        {"rate_pop=0", {false, false, false}},
                        {"rate_pop=-2", {false, false}},
                        {"rate_pop=x", {false, false}},
                        {"", {false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Restart();
    engine::Prefs::DeleteAll();
    StartConfig({{"app_opts", c.group}});
    std::vector<bool> shows;
    // Asking is what advances the count: each call adds one to the stored askedRateTime, even when
    // the prompt is off, so game code should ask once per win.
    for (size_t i = 0; i < c.shows.size(); ++i) shows.push_back(Qov::RateController::Instance()->IsShowRate());
    EXPECT_EQ(shows, c.shows);
    EXPECT_EQ(Stored("RateCtrlSaveDate"),
              R"({"askedRateTime":)" + std::to_string(c.shows.size()) + R"(,"isRated":false})");
  }
}

TEST_F(RatingTest, AnyAnswerEndsThePromptAndOnlyFiveStarsOpenTheStore) {
  engine::Platform::ClearOpenedURLs();
  // With the launcher replaced, opening the store only records the address and starts nothing on
  // the machine.
  engine::Platform::SetLauncher([](const std::vector<std::string>&) { return true; });
  struct Case {
    int stars;
    size_t opened;
  };
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}}) {
    SCOPED_TRACE(c.stars);
    Restart();
    engine::Prefs::DeleteAll();
    engine::Platform::ClearOpenedURLs();
    StartConfig({{"app_opts", "rate_pop=1"}});
    Qov::RateController::Instance()->Rate(c.stars, "");
    // With rate_pop=1 every ask would show the prompt, so false can only come from the recorded
    // answer. Zero stars counts as an answer too.
    EXPECT_FALSE(Qov::RateController::Instance()->IsShowRate());
    EXPECT_EQ(engine::Platform::OpenedURLs().size(), c.opened);
    Restart();  // a new start reads the answer back
    EXPECT_TRUE(Qov::RateController::Instance()->rated());
    EXPECT_TRUE(Qov::AdNeighbours::IsRated());
  }
  engine::Platform::SetLauncher(nullptr);
  EXPECT_TRUE(Qov::PackageInstalledUtils::IsInstalled(engine::Platform::PackageId()));
  EXPECT_FALSE(Qov::PackageInstalledUtils::IsInstalled("com.other.game"));
}

class RemindersTest : public PlatformTest {
 protected:
  // Pairs of id and seconds from now, so the expected values do not depend on the date of the
  // fixed clock.
  std::vector<std::pair<int64_t, int64_t>> Scheduled() {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& n : standins::NotificationSdk::Pending()) out.emplace_back(n.id, n.fireAt - kNow);
    return out;
  }
};

TEST_F(RemindersTest, RemoteGroupDecidesWhatIsScheduled) {
  using P = std::vector<std::pair<int64_t, int64_t>>;
  // 07:08:09 now: today's 9:00 is 6711 s ahead, a day later 93111.
  const int64_t toNine = 9 * 3600 - (7 * 3600 + 8 * 60 + 9);
  struct Case {
    const char* group;
    P expected;
  };
  // With exe=1 the id is the delay in seconds, and the hours are held between 1 and 8760, a year:
  // -5 gives 3600. With exe=2 the id is 100 plus the hour of the day, and the first reminder is
  // tomorrow's: 9 gives 109 at 6711 + 86400 = 93111 seconds, though today's 9:00 is still ahead.
  // Hour 24 means midnight, so id 100 at 86400 - 25689 = 60711. An unreadable hour falls back to
  // 18, id 118.
  const Case cases[] = {
      {"exe=1;timespan=24", P{{86400, 86400}}},
      {"exe=1;timespan=99999999999", P{{8760 * 3600, 8760 * 3600}}},
      {"exe=1;timespan=-5", P{{3600, 3600}}},
      {"exe=2;timespan=", P{{1, 86400}}},
      {"exe=2;timespan=24", P{{100, -(7 * 3600 + 8 * 60 + 9) + 86400}}},
      {"exe=2;timespan=9", P{{109, toNine + 86400}}},
      {"exe=2;timespan=x", P{{118, toNine + 9 * 3600 + 86400}}},
      {"exe=0", P{}},
      {"exe=7", P{}},
      {"exe=9001", P{{300, 300}, {600, 600}, {1200, 1200}, {1800, 1800}}},
      {"exe=9002", P{{1, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Restart();
    lines.clear();
    StartConfig({{"notification", c.group}});
    Qov::NotificationManager::Instance()->Init(nullptr);
    Frames(2);
    EXPECT_EQ(Scheduled(), c.expected);
    // Among these cases only exe=0 stops the manager before it is ready; exe=7 schedules nothing
    // either but still reports ready.
    EXPECT_EQ(Logged("Init...NotificationManager Ready"), std::string(c.group) != "exe=0");
  }
}

TEST_F(RemindersTest, HourListsKeepTheirRules) {
  // The two lists treat bad pieces differently: one-time hours drop abc, while daily hours replace
  // it with 18. A daily hour outside the day, such as 24 or -3, becomes 0, and the twenty nines
  // overflow and count as unreadable. An hour already in the result is left out, so 9,9 gives one
  // 9, but replaced hours can repeat, as 0 and 18 do in the last check.
  EXPECT_EQ(Qov::NotificationManager::OneTimeHours("24,abc,48"), (std::vector<int64_t>{24, 48}));
  EXPECT_EQ(Qov::NotificationManager::DailyHours("9,9,21"), (std::vector<int>{9, 21}));
  EXPECT_EQ(Qov::NotificationManager::DailyHours("24,0"), (std::vector<int>{0}));
  EXPECT_EQ(Qov::NotificationManager::DailyHours("0,9"), (std::vector<int>{0, 9}));
  EXPECT_EQ(Qov::NotificationManager::DailyHours("-3,abc,99999999999,99999999999999999999"), (std::vector<int>{0, 18, 0, 18}));
}

TEST_F(RemindersTest, NothingIsScheduledWhenThePackageOrAlarmsRefuse) {
  struct Case {
    bool initFails, alarms;
    const char* line;
  };
  for (const Case c : {Case{true, true, "Init...NotificationManager Failed!"},
                       Case{false, false, "NotificationManager alarmState:False"}}) {
    SCOPED_TRACE(c.line);
    Restart();
    standins::NotificationSdk::SetInitializeFails(c.initFails);
    standins::NotificationSdk::SetExactAlarmsAllowed(c.alarms);
    StartConfig({});
    Qov::NotificationManager::Instance()->Init(nullptr);
    Frames(3);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(Logged(c.line));
  }
  // Switched off and on again: everything is cancelled, then scheduled anew.
  Restart();
  StartConfig({{"notification", "exe=1;timespan=24"}});
  Qov::NotificationManager::Instance()->Init(nullptr);
  Frames(2);
  // Cancelling is complete when the call returns, but scheduling is given frames to finish, so
  // only the second call is followed by a wait.
  Qov::NotificationManager::Instance()->SetNotificationsEnabled(false);
  EXPECT_TRUE(Scheduled().empty());
  Qov::NotificationManager::Instance()->SetNotificationsEnabled(true);
  Frames(2);
  EXPECT_EQ(Scheduled().size(), 1u);
  EXPECT_EQ(Calls(standins::NotificationSdk::LogFile, "cancel_all").size(), 2u);
}

class AttributionTest : public PlatformTest {};

// A provider reduced to its name, since ToString is what the network is recognised by.
class NamedProvider : public Qov::AdBase {
 public:
  explicit NamedProvider(std::string name) : name_(std::move(name)) {}
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
};

TEST_F(AttributionTest, SendsFirstTimeEventsAndAdViewsOfKnownNetworks) {
  using E = Qov::AdBase::AdEvent;
  // The event is refused and not kept for later: First_Game_Start does not turn up among the calls
  // sent afterwards.
  EXPECT_FALSE(Qov::AttributionEvents::SetEvent("First_Game_Start"));  // no component yet
  engine::SceneObject* o = engine::SceneObject::Create("AppsFlyer");
  o->AddComponent<QovAppsFlyer>();
  Frames(1);
  EXPECT_TRUE(Qov::AttributionEvents::SetEvent("First_Game_Complete"));
  struct Case {
    const char* provider;
    E event;
    const char* sent;  // empty: nothing
  };
  // The network is found by a part of the name, and admob goes before fb: fbadmob counts as admob,
  // fbnet as fb, and maxm as neither. Showing or opening an ad is a view; a finished rewarded
  // video is not, even for admob.
  const Case cases[] = {{"maxm", E::banner_show, ""},
                        {"admobx", E::interstitial_opened, "af_admob_ad_view"},
                        {"fbadmob", E::rewardvideo_opened, "af_admob_ad_view"},
                        {"fbnet", E::banner_show, "af_fb_ad_view"},
                        {"admob", E::rewardvideo_finished, ""}};
  std::vector<std::string> expected = {"First_Game_Complete"};
  for (const Case& c : cases) {
    // The provider lives for one pass of the loop, so a listener must not use the pointer after
    // the broadcast.
    NamedProvider p(c.provider);
    Qov::AdSdkMessages::BroadcastAdEvent(&p, c.event);
    if (*c.sent) expected.push_back(std::string(c.sent) + "/" + c.provider);
  }
  std::vector<std::string> sent;
  for (const auto& j : Calls(standins::AppsFlyerSdk::LogFile, "event")) {
    const auto& values = j["args"]["values"];
    // An ad view is written as event/provider to match the expected list; an event without
    // af_ad_view stays a bare name.
    sent.push_back(j["args"]["name"].get<std::string>() +
                   (values.contains("af_ad_view") ? "/" + values["af_ad_view"].get<std::string>() : ""));
  }
  EXPECT_EQ(sent, expected);
  // The key is a secret: the call file only says that one was given.
  const auto init = Calls(standins::AppsFlyerSdk::LogFile, "init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_TRUE(init[0]["args"]["devKeySet"].get<bool>());
  for (const std::string& l : lines) EXPECT_EQ(l.find("APPSFLYER_KEY_PLACEHOLDER"), std::string::npos);
  EXPECT_EQ(AdjustEventKey::ForEvent(E::rewardvideo_finished), AdjustEventKey::video_show);
  EXPECT_EQ(AdjustEventKey::ForEvent(E::interstitial_opened), "");
}

}  // namespace
}  // namespace platformtest
