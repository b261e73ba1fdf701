/*
 * Starts the analytics manager through the fixture, fires events at it and reads back from a call
 * log what GameAnalytics, Firebase and Facebook each received. One call fans out in a different
 * form for each service, so most tests compare the three results side by side. Preferences, the
 * editor flag and the SDK readiness switches are read while analytics starts, so a test sets them
 * before StartAnalytics or Init. The call log and the captured log lines add up over a test, which
 * is why some checks clear them first or look at the last entry.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/storage/Prefs.h"
#include "framework/core/AnalyticsEvents.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/ads/AdSdkEvents.h"
#include "services/analytics/EventDefine.h"
#include "services/analytics/GaCustomDimension.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analyticstest {
namespace {

using FanOutTest = AnalyticsTest;
using Qov::EventParams;

// Smallest ad provider the ad messages accept. Its ToString text becomes the last part of the
// reported event, so "maxm" ends up in "ADRewardVideo:Open:maxm".
class TestProvider : public Qov::AdBase {
 public:
  explicit TestProvider(std::string name) : name_(std::move(name)) {}
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
};

// The colon in the name decides the route, not the value: "SdkError:ShowInti_Nofill" carries a
// value of 0 and still stays away from Firebase and Facebook.
TEST_F(FanOutTest, NamesWithAColonReachGameAnalyticsAlone) {
  StartAnalytics();
  struct Case {
    std::string name;
    // An empty optional selects the overload without a value. That differs from 0.0f, which is a
    // real value and is passed on.
    std::optional<float> value;
    bool everywhere;
  };
  const Case cases[] = {
      {"Level_Start:MainLevel_01:L00003", std::nullopt, false},
      {"SdkError:ShowInti_Nofill", 0.0f, false},
      {"First_Game_Start", std::nullopt, true},
      {"day7_login", 8.0f, true},
  };
  for (const Case& c : cases) {
    if (c.value) Manager().OnEvent(c.name, *c.value);
    else Manager().OnEvent(c.name);
  }

  EXPECT_EQ(Design(), (Names_{"Level_Start:MainLevel_01:L00003", "SdkError:ShowInti_Nofill", "First_Game_Start",
                              "day7_login"}));
  EXPECT_EQ(FirebaseEvents(), (Names_{"First_Game_Start", "day7_login"}));
  EXPECT_EQ(FacebookEvents(), (Names_{"First_Game_Start", "day7_login"}));

  // Values: GameAnalytics keeps a missing one missing; Firebase names its number parameter after
  // the event; Facebook sums 0 for a plain event.
  const std::vector<Call> ga = Calls(GA, "design");
  // Indexes differ between services, because each list holds just the calls that arrived there.
  // GameAnalytics got all four, so First_Game_Start is ga[2] but fire[0] and fb[0].
  EXPECT_TRUE(ga[2].value.is_null());
  EXPECT_EQ(ga[3].value, 8.0);
  const std::vector<Call> fire = Calls(FIREBASE, "event");
  EXPECT_EQ(fire[0].parameters, engine::OrderedJson::object());
  EXPECT_EQ(fire[1].parameters, (engine::OrderedJson{{"day7_login", 8.0}}));
  const std::vector<Call> fb = Calls(FB, "app_event");
  EXPECT_EQ(fb[0].value, 0.0);
  EXPECT_EQ(fb[1].value, 8.0);
}

TEST_F(FanOutTest, ParameterEventGoesToEachServiceInItsOwnForm) {
  StartAnalytics();
  Manager().OnEvent("cmp_pop_show", EventParams{{"result", "update_fail"}});
  // GameAnalytics has no parameter map here: the value is appended to the event name after a
  // colon, and the key "result" is dropped. Firebase and Facebook keep name and map apart.
  EXPECT_EQ(Design(), (Names_{"cmp_pop_show:update_fail"}));
  const std::vector<Call> fire = Calls(FIREBASE, "event");
  ASSERT_EQ(fire.size(), 1u);
  EXPECT_EQ(fire[0].parameters, (engine::OrderedJson{{"result", "update_fail"}}));
  const std::vector<Call> fb = Calls(FB, "app_event");
  ASSERT_EQ(fb.size(), 1u);
  EXPECT_EQ(fb[0].name, "cmp_pop_show");
  EXPECT_EQ(fb[0].value, 0.0);
  EXPECT_EQ(fb[0].parameters, (engine::OrderedJson{{"result", "update_fail"}}));

  // Empties the captured lines so that the EXPECT_FALSE below judges the empty-map call alone, not
  // the event sent before it.
  lines.clear();
  Manager().OnEvent("cmp_pop_show", EventParams{});
  EXPECT_TRUE(Logged("[Qov.ANALYTICS] OnEvent values is empty, eventName: cmp_pop_show"));
  EXPECT_FALSE(Logged("OnEvent eventName : cmp_pop_show"));
  // Each count is still 1 from the first call, so an empty map ends in a log line and reaches none
  // of the services.
  EXPECT_EQ(Design().size(), 1u);
  EXPECT_EQ(FirebaseEvents().size(), 1u);
  EXPECT_EQ(FacebookEvents().size(), 1u);

  // A text value is a one-entry map keyed by the event's own name.
  Manager().OnEvent("Set_Max_GDPR", std::string_view("yes"));
  // The earlier cmp_pop_show is still in the call log, hence back() for the newest entry.
  EXPECT_EQ(Calls(FIREBASE, "event").back().parameters, (engine::OrderedJson{{"Set_Max_GDPR", "yes"}}));
}

TEST_F(FanOutTest, ParametersKeepTheCallersOrder) {
  StartAnalytics();
  EventParams values;
  // The keys are deliberately out of alphabetical order: a sorting map would put "alpha" first and
  // fail both checks below.
  for (const char* key : {"zeta", "alpha", "mid", "beta", "omega"}) values.emplace(key, std::string("v_") + key);
  values["alpha"] = "";  // an empty value gives way to the next one
  Manager().OnEvent("order", values);

  // The empty "alpha" leaves no gap such as "v_zeta::v_mid" in the GameAnalytics name. The key
  // itself is not lost, since Firebase still gets it in second place.
  EXPECT_EQ(Design(), (Names_{"order:v_zeta:v_mid:v_beta:v_omega"}));
  const std::vector<Call> fire = Calls(FIREBASE, "event");
  ASSERT_EQ(fire.size(), 1u);
  std::vector<std::string> keys;
  for (auto it = fire[0].parameters.begin(); it != fire[0].parameters.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (Names_{"zeta", "alpha", "mid", "beta", "omega"}));

  // Five values are one too many for a GameAnalytics name, which holds the event name plus four:
  // "five:1:2:3:4" drops the 5. DictionaryToStr has no such cut at five and leaves a comma after
  // the last pair.
  EventParams five;
  for (int i = 1; i <= 5; ++i) five.emplace("k" + std::to_string(i), std::to_string(i));
  EXPECT_EQ(Qov::GaAnalytics::DesignEventName("five", five), "five:1:2:3:4");
  EXPECT_EQ(Qov::AnalyticsManager::DictionaryToStr(five), "k1=1,k2=2,k3=3,k4=4,k5=5,");
}

// Until Facebook is ready, plain and valued events wait in a list, while parameter events are
// dropped. Completing the initialisation sends the waiting ones in the order they were made.
TEST_F(FanOutTest, FacebookHoldsValuedEventsUntilReadyThenSendsThemInOrder) {
  StartAnalytics(/*firebaseReady=*/true, /*facebookReady=*/false);
  // Guards the setup: with the start already completed, the events below would go straight out and
  // nothing would be held.
  ASSERT_TRUE(standins::FacebookSdk::InitPending());
  Manager().OnEvent("day2_login", 2.0f);
  Manager().OnEvent("First_Game_Start");
  Manager().OnEvent("cmp_pop_status", EventParams{{"action", "agree"}});  // lost: Facebook not ready
  Manager().OnEvent("OpenGooglePlayAppDetail", 1.0f);
  Manager().OnEvent("Level_Fail:MainLevel_01:L00002", 3.0f);  // never for Facebook
  EXPECT_TRUE(FacebookEvents().empty());
  // Five calls but three held: the parameter event is not kept, and the name with colons is not
  // meant for Facebook at all.
  EXPECT_EQ(CountLogged("FB AddCacheEvent:"), 3);

  standins::FacebookSdk::CompleteInit(true);
  const std::vector<Call> fb = Calls(FB);
  std::vector<std::string> kinds;
  // Joins kind and name so that one list shows the order of start-up calls and events together.
  // Calls without a name, such as init, appear as the bare kind.
  for (const Call& c : fb) kinds.push_back(c.kind + (c.name.empty() ? "" : " " + c.name));
  // activate_app has to come before the held events, which are sent only once the SDK is up.
  EXPECT_EQ(kinds, (Names_{"init", "init_complete", "activate_app", "app_event day2_login",
                           "app_event First_Game_Start", "app_event OpenGooglePlayAppDetail"}));
  // The first three entries are start-up calls, so events begin at index 3. The plain
  // First_Game_Start was held with the value 0.
  EXPECT_EQ(fb[3].value, 2.0);
  EXPECT_EQ(fb[4].value, 0.0);
  EXPECT_EQ(fb[5].value, 1.0);
  EXPECT_TRUE(Logged("FB.IsInitialized : True"));
  EXPECT_TRUE(Logged("FB ReSend:day2_login,value:2"));

  // Ready now: events go straight out, the kept list stays empty.
  Manager().OnEvent("cmp_pop_status", EventParams{{"action", "agree"}});
  Manager().OnEvent("day3_login", 3.0f);
  // The single cmp_pop_status is the second one, sent after readiness, and the three earlier
  // events are not sent again.
  EXPECT_EQ(FacebookEvents(), (Names_{"day2_login", "First_Game_Start", "OpenGooglePlayAppDetail", "cmp_pop_status",
                                      "day3_login"}));
}

// A failed start does not empty the list: the event from before the failure and the one after it
// both stay, which makes the size 2.
TEST_F(FanOutTest, FacebookThatNeverInitialisesKeepsEverything) {
  StartAnalytics(true, false);
  Manager().OnEvent("day2_login", 2.0f);
  standins::FacebookSdk::CompleteInit(false);
  Manager().OnEvent("day3_login", 3.0f);
  EXPECT_TRUE(Logged("FB.IsInitialized : False"));
  EXPECT_TRUE(Logged("Failed to Initialize the Facebook SDK"));
  EXPECT_TRUE(FacebookEvents().empty());
  EXPECT_TRUE(Names(FB, "activate_app").empty());
  // Relies on Facebook being the last provider StartAnalytics adds. With another order the cast
  // gives null, and the assert stops the test before the pointer is used.
  auto* facebook = dynamic_cast<Qov::FacebookAnalytics*>(Manager().analyticsList.back().get());
  ASSERT_NE(facebook, nullptr);
  ASSERT_TRUE(facebook->cacheEventList1.has_value());
  EXPECT_EQ(facebook->cacheEventList1->size(), 2u);
}

TEST_F(FanOutTest, FacebookAlreadyInitialisedIsReadyAtOnce) {
  // Someone else started the SDK earlier in the run.
  standins::FacebookSdk::Init(nullptr, nullptr);
  standins::FacebookSdk::CompleteInit(true);
  // Forgets the calls of this earlier start, so the checks on init and activate_app count just
  // what the provider itself does.
  standins::CallLog::Clear(FB);

  StartAnalytics(true, false);
  Manager().OnEvent("day2_login", 2.0f);
  // The provider must notice the running SDK and skip its own init, yet still activate the app
  // once and send events without holding them.
  EXPECT_FALSE(standins::FacebookSdk::InitPending());
  EXPECT_EQ(Names(FB, "init"), Names_{});
  EXPECT_EQ(Names(FB, "activate_app").size(), 1u);
  EXPECT_EQ(FacebookEvents(), (Names_{"day2_login"}));
}

TEST_F(FanOutTest, FacebookStandInCompletesItsStartOnTheNextFrame) {
  standins::FacebookSdk::SetInitMode(standins::FacebookInitMode::NextFrame);
  StartAnalytics(true, false);
  Manager().OnEvent("day2_login", 2.0f);
  // Within the same frame the event is still held. RunFrame then finishes the start, and that
  // releases it.
  EXPECT_TRUE(FacebookEvents().empty());
  engine::MainLoop::RunFrame();
  EXPECT_EQ(FacebookEvents(), (Names_{"day2_login"}));
}

TEST_F(FanOutTest, FirebaseWithoutItsDependenciesSendsNothing) {
  // The chain leaves Firebase out when its check fails; a Firebase provider made anyway stays
  // silent.
  Qov::ServicesChainState::SetFirebaseReady(false);
  // Built by hand rather than with StartAnalytics, so that a Firebase provider exists although its
  // readiness flag is false.
  Manager().Init({std::make_shared<Qov::GaAnalytics>(), std::make_shared<Qov::FirebaseAnalytics>()});
  Manager().OnEvent("First_Game_Start");
  Manager().OnEvent("cmp_pop_show", EventParams{{"result", "ok"}});
  Manager().OnAdRecommendEvent("AD_RECOMMEND_ICON", "a.b");
  TestProvider maxm("maxm");
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, Qov::AdBase::AdEvent::banner_loaded);
  EXPECT_TRUE(standins::CallLog::Read(FIREBASE).empty());
  // Four design events prove that the plain, parameter, cross-promotion and ad calls were all
  // made, so Firebase's empty log means silence and not a test that sent nothing.
  EXPECT_EQ(Design().size(), 4u);
}

// A mode argument narrows a call to one service. No provider here has the mode Umeng, so that
// event disappears without falling back to the others.
TEST_F(FanOutTest, ModeChoosesTheFirstProviderOfThatMode) {
  StartAnalytics();
  Manager().OnEvent("only_firebase", Qov::AnalyticsAbstract::Mode::Firebase);
  Manager().OnEvent("only_facebook", 4.0f, Qov::AnalyticsAbstract::Mode::Facebook);
  Manager().OnEvent("nobody", Qov::AnalyticsAbstract::Mode::Umeng);
  EXPECT_EQ(FirebaseEvents(), (Names_{"only_firebase"}));
  EXPECT_EQ(FacebookEvents(), (Names_{"only_facebook"}));
  EXPECT_TRUE(Design().empty());
}

TEST_F(FanOutTest, InitRunsOnceAndAnnouncesReadiness) {
  int announced = 0;
  // Registered before Init, because the message is sent during it. The manager must already report
  // ready when the listener runs, so listeners may use it at once.
  const auto id = engine::Messenger::AddListener<>(Qov::AnalyticsManager::MESSAGE_ANALYTICS_INIT, [&] {
    ++announced;
    EXPECT_TRUE(Manager().isReady());
  });
  // Before Init: the debug line only, no provider.
  Manager().OnEvent("early");
  EXPECT_TRUE(Logged("[Qov.ANALYTICS] OnEvent eventName : early"));
  EXPECT_FALSE(Manager().isReady());

  Manager().Init({std::make_shared<Qov::GaAnalytics>()});
  // Offers a different provider on purpose: if the second Init had any effect, the list would hold
  // Facebook or the count would reach 2.
  Manager().Init({std::make_shared<Qov::FacebookAnalytics>()});
  EXPECT_EQ(announced, 1);
  // The listener refers to a local variable, so it must be gone before the test returns.
  engine::Messenger::RemoveListener(id);
  ASSERT_EQ(Manager().analyticsList.size(), 1u);
  EXPECT_EQ(Manager().analyticsList[0]->GetMode(), Qov::AnalyticsAbstract::Mode::GA);
  EXPECT_EQ(Names(GA, "initialize").size(), 1u);
  EXPECT_TRUE(standins::CallLog::Read(FB).empty());
  // The event from before Init is not kept for later: it got its debug line and nothing more.
  EXPECT_TRUE(Design().empty());
}

TEST_F(FanOutTest, ProgressionReachesGameAnalyticsAlone) {
  StartAnalytics();
  Manager().StartLevel("MainLevel_01", "L00042");
  Manager().FinishLevel("MainLevel_01", "L00042", 2);
  Manager().FailLevel("MainLevel_02");
  // This overload takes a score and no level name, so 7 must arrive as the value and not as
  // progression02.
  Manager().FinishLevel("MainLevel_03", 7);
  const std::vector<Call> p = Calls(GA, "progression");
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].name, "Start");
  EXPECT_EQ(p[0].parameters, (engine::OrderedJson{{"progression01", "MainLevel_01"}, {"progression02", "L00042"}}));
  EXPECT_EQ(p[1].name, "Complete");
  EXPECT_EQ(p[1].value, 2.0);
  EXPECT_EQ(p[2].name, "Fail");
  // Without a level name the second progression part is sent as an empty string, not left out.
  EXPECT_EQ(p[2].parameters["progression02"], "");
  EXPECT_EQ(p[3].value, 7.0);
  EXPECT_TRUE(Logged("FinishLevel level01: MainLevel_01 ,level02: L00042,score: 2"));
  EXPECT_TRUE(standins::CallLog::Read(FIREBASE).empty());
  // Looks at events alone, since Facebook's log also records start-up calls such as init and
  // activate_app.
  EXPECT_TRUE(FacebookEvents().empty());
}

// An ad event is split into form, action and provider. GameAnalytics gets them joined by colons,
// while Firebase gets the form as the name and one action-to-provider pair. Events that belong to
// no form are logged but not sent.
TEST_F(FanOutTest, AdEventsBecomeFormActionAndProvider) {
  StartAnalytics();
  TestProvider maxm("maxm");
  TestProvider own("own");
  using E = Qov::AdBase::AdEvent;
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, E::rewardvideo_opened);
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, E::interstitial_closed);  // no form
  Qov::AdSdkMessages::BroadcastAdEvent(&own, E::banner_show);
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, E::rewardvideo_finished);
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, E::mediation_inited);  // no form

  // banner_show and rewardvideo_opened both become "Open", so different source events can share
  // one action.
  EXPECT_EQ(Design(), (Names_{"ADRewardVideo:Open:maxm", "ADBanner:Open:own", "ADRewardVideo:Finished:maxm"}));
  const std::vector<Call> fire = Calls(FIREBASE, "event");
  ASSERT_EQ(fire.size(), 3u);
  EXPECT_EQ(fire[0].name, "ADRewardVideo");
  EXPECT_EQ(fire[0].parameters, (engine::OrderedJson{{"Open", "maxm"}}));
  EXPECT_TRUE(FacebookEvents().empty());
  EXPECT_TRUE(Logged("OnAdEvent : interstitial_closed"));
  EXPECT_TRUE(Logged("OnAdEvent adForm: ADRewardVideo,adAction:Open,adType:maxm"));
}

TEST_F(FanOutTest, AdEventsSkipGameAnalyticsInTheEditor) {
  // Set before the start. It silences GameAnalytics for ad events, while Firebase still receives
  // them, here as "ADBanner".
  engine::AppConfig::Current().editor = true;
  StartAnalytics();
  TestProvider maxm("maxm");
  Qov::AdSdkMessages::BroadcastAdEvent(&maxm, Qov::AdBase::AdEvent::banner_loaded);
  EXPECT_TRUE(Design().empty());
  EXPECT_EQ(FirebaseEvents(), (Names_{"ADBanner"}));
}

TEST_F(FanOutTest, AdErrorsWithANameAreSentWithoutAValue) {
  StartAnalytics();
  for (Qov::AdSdkError e : {Qov::AdSdkError::undefine, Qov::AdSdkError::fetch_remoteconfig_error,
                            Qov::AdSdkError::interstitial_show_nofill, Qov::AdSdkError::rewardvideo_show_nofill,
                            Qov::AdSdkError::rewardinti_show_nofill})
    Qov::AdSdkMessages::BroadcastAdError(e);
  // Five errors give three events, as those without a name are skipped. The names contain a colon,
  // which keeps them from Firebase and Facebook.
  EXPECT_EQ(Design(), (Names_{"SdkError:Remoteconfig_Fetch", "SdkError:ShowInti_Nofill",
                              "SdkError:ShowRewardVideo_Nofill"}));
  // Sent as plain events: no value reaches the service.
  for (const Call& call : Calls(GA, "design")) EXPECT_TRUE(call.value.is_null()) << call.name;
  EXPECT_TRUE(Logged("[Qov.ANALYTICS] OnEvent eventName : SdkError:Remoteconfig_Fetch"));
  EXPECT_FALSE(Logged(" ,value : "));
  EXPECT_TRUE(FirebaseEvents().empty());
  EXPECT_TRUE(FacebookEvents().empty());
}

TEST_F(FanOutTest, CrossPromotionClickDropsTheDots) {
  StartAnalytics();
  Manager().OnAdRecommendEvent("AD_RECOMMEND_ICON", "a.b.c");
  Manager().OnAdRecommendEvent("AD_RECOMMEND_QUIT", "");
  // An empty id leaves a trailing colon, "AD_RECOMMEND_QUIT:", unlike parameter events, where an
  // empty value is passed over.
  EXPECT_EQ(Design(), (Names_{"AD_RECOMMEND_ICON:abc", "AD_RECOMMEND_QUIT:"}));
  const std::vector<Call> fire = Calls(FIREBASE, "event");
  ASSERT_EQ(fire.size(), 2u);
  EXPECT_EQ(fire[0].parameters, (engine::OrderedJson{{"AD_RECOMMEND_ICON", "abc"}}));
  EXPECT_TRUE(FacebookEvents().empty());
}

// The second argument decides whether the value is also stored. GameAnalytics is told on each
// call, even for a repeat, but the stored list takes a value once.
TEST_F(FanOutTest, CustomDimensionIsStoredOnceAndAtOnce) {
  StartAnalytics();
  Manager().SetCustomDimension01("Game_Complete_5", true);
  Manager().SetCustomDimension01("Game_Complete_5", true);
  Manager().SetCustomDimension02("not_kept", false);
  EXPECT_EQ(Names(GA, "custom_dimension01"), (Names_{"Game_Complete_5", "Game_Complete_5"}));
  EXPECT_EQ(Names(GA, "custom_dimension02"), (Names_{"not_kept"}));
  EXPECT_TRUE(Manager().saveCustomDimension);
  // Written without waiting for the background: a run killed now keeps it.
  EXPECT_EQ(QovPlayerPrefs::GetString("Qov_CustomDimension"), R"({"customDimension01":["Game_Complete_5"]})");
}

TEST_F(FanOutTest, StoredDimensionsAreHandedToTheProvidersAtInit) {
  // Must be stored before StartAnalytics, because the record is read and replayed while the
  // providers are set up.
  QovPlayerPrefs::SetString("Qov_CustomDimension",
                            R"({"customDimension01":["Game_Complete_5","Game_Complete_10"],"customDimension03":["x"]})");
  StartAnalytics();
  EXPECT_EQ(Names(GA, "custom_dimension01"), (Names_{"Game_Complete_5", "Game_Complete_10"}));
  EXPECT_EQ(Names(GA, "custom_dimension03"), (Names_{"x"}));
  // Values are replayed in stored order and the last one stays in force, so the newest milestone
  // must be at the end of the list.
  EXPECT_EQ(standins::GameAnalyticsSdk::CustomDimension(1), "Game_Complete_10");
  // Replaying stored values does not raise the flag. In the test above it was true after a new
  // value had been stored.
  EXPECT_FALSE(Manager().saveCustomDimension);

  // A new value joins the end; the old ones stay.
  Manager().SetCustomDimension01("Game_Complete_15", true);
  Qov::GaCustomDimension expected;
  expected.customDimension01 = std::vector<std::string>{"Game_Complete_5", "Game_Complete_10", "Game_Complete_15"};
  expected.customDimension03 = std::vector<std::string>{"x"};
  EXPECT_EQ(QovPlayerPrefs::LoadFromJson<Qov::GaCustomDimension>("Qov_CustomDimension"), expected);
}

TEST_F(FanOutTest, UnreadableDimensionRecordStartsEmpty) {
  // Valid JSON of the wrong shape: a string where a list belongs. Start-up must still finish, and
  // the next stored value replaces the bad record.
  QovPlayerPrefs::SetString("Qov_CustomDimension", R"({"customDimension01":"oops"})");
  StartAnalytics();
  EXPECT_TRUE(Names(GA, "custom_dimension01").empty());
  EXPECT_TRUE(Manager().isReady());
  Manager().SetCustomDimension01("Game_Complete_5", true);
  EXPECT_EQ(QovPlayerPrefs::GetString("Qov_CustomDimension"), R"({"customDimension01":["Game_Complete_5"]})");
}

TEST_F(FanOutTest, FrameworkEventsArriveThroughTheManager) {
  StartAnalytics();
  // Raised on the framework's own event class, without touching the manager, yet it is delivered
  // like a direct call.
  Qov::AnalyticsEvents::OnEvent("OpenGooglePlayAppDetail", 1.0f);
  EXPECT_EQ(Design(), (Names_{"OpenGooglePlayAppDetail"}));
  EXPECT_EQ(FacebookEvents(), (Names_{"OpenGooglePlayAppDetail"}));
}

// The second call in a run and the call after a restart both send nothing, so the sent mark has to
// outlive the process.
TEST_F(FanOutTest, DeviceKindIsSentOnceInTheAppsLife) {
  StartAnalytics();
  Manager().LogIsTablet();
  Manager().LogIsTablet();
  EXPECT_EQ(Design(), (Names_{"Phone"}));
  Restart();
  StartAnalytics();
  Manager().LogIsTablet();
  EXPECT_TRUE(Design().empty());
}

}  // namespace
}  // namespace analyticstest
