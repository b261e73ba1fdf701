#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/records/DataUser.h"
#include "data/records/QovDailyRewardMgr.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "services/ads/AdMaxM.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

using standins::MaxOutcome;
using standins::MaxSdk;

constexpr const char* kAppKey = "placeholder-sdk-key-0123456789";

// Hears the pause notifications the engine sends to every component.
class PauseProbe : public engine::Component {
  ENGINE_TYPE_NAME("PauseProbe")
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// The real mediation provider over the stand-in SDK, on the mediation path.
class MediationTest : public AdsTest {
 protected:
  void Boot(standins::MaxScript script = {}, const std::string& adOpts = "retry_times=0",
            const std::string& ids = "maxm_b=ban-1;maxm_f=int-1;maxm_v=rv-1", const std::string& appOpts = "") {
    script.initDelay = 0.5;
    script.loadDelay = 1.0;
    script.rewardSeconds = 3.0;
    MaxSdk::SetScript(script);
    table->values = {
        {"adm_provider", "maxm=1"},
        {"ad_opts", "mediation=1;banner_on=1;full_on=1;rewardedvideo_on=1;" + adOpts},
        {"full_opts_extra", "times=1;video_menu=0"},
        {"app_opts", appOpts},
        {"banner_opts", "maxm_b=1"},
        {"full_opts", "maxm_f=1"},
        {"video_opts", "maxm_v=1"},
        {"maxm_ids", ids + ";app_key=" + kAppKey},
    };
    StartConfig();
    StartFacade([](const std::string& name) -> Qov::AdSdk::ProviderPtr {
      return name == "maxm" ? std::make_shared<Qov::AdMaxM>() : nullptr;
    });
    maxm = static_cast<Qov::AdMaxM*>(Sdk().FindProvider("maxm"));
    ASSERT_NE(maxm, nullptr);
    Listen();
  }

  bool Until(const std::function<bool()>& cond, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !cond(); ++i) Frames(1);
    return cond();
  }

  // Waits for the SDK's start and the first loads.
  void WaitLoaded() {
    ASSERT_TRUE(Until([] { return Qov::AdSdk::Instance()->isRequestAd; }));
    ASSERT_TRUE(Until([this] { return Sdk().IsVideoReady() && maxm->IsInterstitalLoaded(); }));
  }

  int CountEvents(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), "maxm:" + e));
  }

  Qov::AdMaxM* maxm = nullptr;
};

TEST_F(MediationTest, DailyVideoPlaysThroughTheStandInAndPaysOnce) {
  Boot();
  WaitLoaded();
  QovDailyRewardMgr* daily = QovDailyRewardMgr::Instance();
  QovDailyReward video;
  video.id = "100";
  video.rewards = {QovReward(1, 100)};
  daily->Init({}, video);
  const int before = DataUser::Instance()->GetUserData().coins;
  int paid = 0;
  ASSERT_TRUE(RecordsHooks::VideoReady());
  daily->ReceivedVideoReward([&](const QovDailyReward& item) {
    ++paid;
    DataUser::Instance()->AddRewards(item.rewards);
  });
  ASSERT_TRUE(MaxSdk::FullScreenShowing());
  Frames(2);
  // The game is paused under the ad as a device pauses.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::Input::GameInputSuspended());
  Seconds(3.2);
  EXPECT_EQ(paid, 0);  // paid when the video is closed after the reward
  ASSERT_TRUE(MaxSdk::PressClose());
  ASSERT_TRUE(Until([&] { return paid > 0; }, 2));
  Frames(30);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(DataUser::Instance()->GetUserData().coins, before + 100);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::Input::GameInputSuspended());
  const int finished = CountEvents("rewardvideo_finished");
  EXPECT_EQ(finished, 1);
  // Finished comes before closed, and a new video is requested at once.
  auto f = std::find(events.begin(), events.end(), "maxm:rewardvideo_finished");
  auto c = std::find(events.begin(), events.end(), "maxm:rewardvideo_closed");
  EXPECT_LT(f, c);
  EXPECT_GE(CountEvents("rewardvideo_request"), 2);
  // Once a day: the second offer is refused without showing anything.
  daily->ReceivedVideoReward([&](const QovDailyReward&) { ++paid; });
  EXPECT_FALSE(MaxSdk::FullScreenShowing());
}

TEST_F(MediationTest, VideoClosedEarlyPaysNothing) {
  Boot();
  WaitLoaded();
  std::vector<bool> results;
  Sdk().ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
  ASSERT_TRUE(MaxSdk::FullScreenShowing());
  Seconds(1.5);
  ASSERT_TRUE(MaxSdk::PressClose());
  ASSERT_TRUE(Until([&] { return !results.empty(); }, 2));
  Frames(10);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(CountEvents("rewardvideo_finished"), 0);
  EXPECT_EQ(CountEvents("rewardvideo_closed"), 1);
  EXPECT_TRUE(Sdk().canShowResumeAd);
}

TEST_F(MediationTest, FullScreenAdPausesTheGameAndTakesItsInput) {
  // Resume ads on every return: the return from under the ad must still show none.
  Boot({}, "retry_times=0", "maxm_b=ban-1;maxm_f=int-1;maxm_v=rv-1", "resume_ad=1");
  WaitLoaded();
  auto* probe = engine::SceneObject::Create("Probe")->AddComponent<PauseProbe>();
  engine::Time::SetTimeScale(2);  // double speed when the ad comes
  int closed = 0;
  ASSERT_TRUE(Sdk().ShowInterstitial(nullptr, [&] { ++closed; }));
  ASSERT_TRUE(MaxSdk::FullScreenShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Frames(1);
  EXPECT_EQ(probe->heard, std::vector<bool>{true});
  engine::Input::InjectPointerDown({100, 100});
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);
  engine::Input::InjectPointerUp({100, 100});
  // A second full-screen show while this one is up fails, and the first stays.
  std::vector<bool> videoResults;
  Sdk().ShowRewardedVideo([&](bool watched) { videoResults.push_back(watched); });
  Frames(5);
  EXPECT_EQ(videoResults, std::vector<bool>{false});
  EXPECT_TRUE(MaxSdk::FullScreenShowing());
  ASSERT_TRUE(MaxSdk::PressClose());
  EXPECT_EQ(engine::Time::timeScale(), 2);
  ASSERT_TRUE(Until([&] { return closed > 0; }, 2));
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(closed, 1);
  // Back from an ad that paused the game: no resume ad (it would have found nothing loaded).
  EXPECT_EQ(CountEvents("interstitial_opened"), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MediationTest, FailedLoadsRetryUpToTheLimitAndALoadResetsTheCount) {
  standins::MaxScript script;
  script.interstitial = {MaxOutcome::NoFill, MaxOutcome::LoadError, MaxOutcome::NoFill, MaxOutcome::NoFill,
                         MaxOutcome::NoFill, MaxOutcome::Fill, MaxOutcome::NoFill};
  Boot(script, "retry_times=5;retry_interval=2");
  ASSERT_TRUE(Until([this] { return CountEvents("interstitial_failed") >= 5; }, 30));
  Seconds(10);
  EXPECT_EQ(CountEvents("interstitial_request"), 5);
  EXPECT_EQ(CountEvents("interstitial_failed"), 5);
  EXPECT_EQ(maxm->interstitialRetry, 5);
  EXPECT_FALSE(maxm->CanRetryIntiReq());
  // A later request that loads puts the count back to 0.
  maxm->RequestInterstitial();
  ASSERT_TRUE(Until([this] { return maxm->IsInterstitalLoaded(); }, 5));
  Frames(2);
  EXPECT_EQ(maxm->interstitialRetry, 0);
  EXPECT_GT(maxm->interstitialStamp, 0);
}

TEST_F(MediationTest, WithoutRetryValuesAFailureIsFinalAndShowErrorsAreReported) {
  standins::MaxScript script;
  script.rewarded = {MaxOutcome::ShowError, MaxOutcome::NoFill};
  Boot(script, "");
  ASSERT_TRUE(Until([this] { return Sdk().IsVideoReady(); }));
  EXPECT_FALSE(maxm->CanRetryVideoReq());
  std::vector<bool> results;
  Sdk().ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
  ASSERT_TRUE(Until([&] { return !results.empty(); }, 2));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(MaxSdk::FullScreenShowing());
  // The show failure asks again at once; that load fails and, without retry values, stays failed.
  ASSERT_TRUE(Until([this] { return CountEvents("rewardvideo_failed") == 1; }, 5));
  Seconds(15);
  EXPECT_EQ(CountEvents("rewardvideo_request"), 2);
  EXPECT_FALSE(Sdk().IsVideoReady());
  // A show without a loaded video fails at once instead of leaving the caller waiting.
  results.clear();
  maxm->ShowRewardedVideo();
  Frames(2);
  EXPECT_EQ(CountEvents("rewardvideo_show_failed"), 2);
}

TEST_F(MediationTest, BannerLoadsHiddenAndShowsAtItsPositionWhenAsked) {
  struct Case {
    Qov::AdBannerPosition position;
    const char* expected;
  };
  const Case cases[] = {{Qov::AdBannerPosition::Top, "TopCenter"},
                        {Qov::AdBannerPosition::Bottom, "BottomCenter"},
                        {Qov::AdBannerPosition::Custom, "BottomCenter"}};
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    events.clear();
    standins::CallLog::ClearFile(MaxSdk::LogFile);
    Qov::AdSdk::BANNER_POSITION = c.position;
    Boot();
    // Automatic banner display off, as if the game had hidden it before the load.
    Sdk().isAutoShowBanner = false;
    ASSERT_TRUE(Until([this] { return maxm->bannerLoaded; }));
    Frames(2);
    EXPECT_FALSE(MaxSdk::BannerVisible("ban-1"));
    Sdk().ShowBanner();
    EXPECT_TRUE(MaxSdk::BannerVisible("ban-1"));
    // Where the player sees it: along the top or the bottom edge of the screen.
    engine::SceneObject* view = engine::SceneObject::Find("AdMediationCanvas/Banner");
    ASSERT_NE(view, nullptr);
    const engine::Rect onScreen =
        engine::RectTransformUtility::ScreenRect(static_cast<engine::RectTransform*>(&view->transform()));
    const bool top = c.position == Qov::AdBannerPosition::Top;
    EXPECT_NEAR(top ? onScreen.y + onScreen.height : onScreen.y, top ? engine::Input::ScreenSize().y : 0, 1);
    EXPECT_NEAR(onScreen.width, engine::Input::ScreenSize().x, 1);
    Sdk().HideBanner();
    EXPECT_FALSE(MaxSdk::BannerVisible("ban-1"));
    const auto lines = standins::CallLog::ReadFile(MaxSdk::LogFile);
    std::string position;
    for (const auto& j : lines)
      if (j.value("name", "") == "CreateBanner") position = j["parameters"].value("position", "");
    EXPECT_EQ(position, c.expected);
  }
}

TEST_F(MediationTest, EmptyUnitIdsNeverLoadAndTheKeyNeverAppearsInTheClear) {
  Boot({}, "retry_times=0", "maxm_b=ban-1;maxm_v=rv-1");
  ASSERT_TRUE(Until([this] { return Sdk().IsVideoReady(); }));
  Seconds(3);
  EXPECT_EQ(CountLogged("maxm Inti-Request Error: id is empty!"), 1);
  EXPECT_FALSE(maxm->IsInterstitalLoaded());
  for (const std::string& line : lines) EXPECT_EQ(line.find(kAppKey), std::string::npos) << line;
  const auto text = engine::Files::ReadText(engine::Files::Join(engine::Files::DataFolder(), MaxSdk::LogFile));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find(kAppKey), std::string::npos);
  EXPECT_NE(text->find(R"("name":"InitializeSdk")"), std::string::npos);
  EXPECT_NE(text->find(R"("sdkKeyLength":30)"), std::string::npos);
}

TEST_F(MediationTest, ConsentDialogOnlyWhereItAppliesAndWhenAsked) {
  struct Case {
    standins::MaxConsentDialogState state;
    const char* maxGdpr;
    int dialogs;
  };
  const Case cases[] = {
      {standins::MaxConsentDialogState::Applies, "true", 1},
      {standins::MaxConsentDialogState::Applies, "false", 0},
      {standins::MaxConsentDialogState::DoesNotApply, "true", 0},
      {standins::MaxConsentDialogState::Unknown, "true", 0},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    standins::CallLog::ClearFile(MaxSdk::LogFile);
    standins::MaxScript script;
    script.consent = c.state;
    table->values.clear();
    Boot(script);
    table->values["max_gdpr"] = c.maxGdpr;
    ASSERT_TRUE(Until([] { return Qov::AdSdk::Instance()->isMediationInited; }));
    const auto calls = MaxSdk::RecordedNames("call");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowConsentDialog"), c.dialogs)
        << standins::ConsentDialogStateName(c.state) << " " << c.maxGdpr;
  }
}

// The game shows an empty main scene until its screens exist; the stand-in's rewarded video is
// drawn over it, its close button in the top right and its reward bar part way.
TEST_F(MediationTest, RewardedVideoOverTheGameScreenshot) {
  ASSERT_TRUE(engine::Renderer::Init(true));
  engine::Renderer::SetScreenSize(720, 1280);
  engine::SceneManager::Register("MainScene", [] { engine::SceneObject::Create("MainScene"); });
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("MainScene"));
  Boot();
  WaitLoaded();
  Sdk().ShowRewardedVideo([](bool) {});
  ASSERT_TRUE(MaxSdk::FullScreenShowing());
  Seconds(1.2);
  const std::string folder = std::string(PLINKORA_BINARY_DIR) + "/screenshots";
  ASSERT_TRUE(engine::Files::CreateFolder(folder));
  const std::string path = folder + "/ads-rewarded-video.png";
  ASSERT_TRUE(engine::Renderer::SaveScreenshotNow(path));
  engine::TexturePtr frame = engine::Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  // The shade covers the screen edge to edge; the panel sits in the middle.
  const engine::Color corner = frame->GetPixel(10, 10);
  const engine::Color middle = frame->GetPixel(360, 1000 - 640 + 300);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);
  EXPECT_GT(middle.r + middle.b, 0.9f);
  engine::Renderer::Shutdown();
}

}  // namespace
}  // namespace adstest
