/*
 * Checks when the ad facade agrees to show a banner, interstitial or rewarded video, and which of
 * two providers gets it. Boot turns the priorities and options into configuration and starts the
 * SDK; a test then marks ads as loaded on the fakes and counts the shows that reach them. Showing
 * is partly deferred, so frames or seconds on the virtual clock must pass before some counts
 * change. Tests that loop over cases reset the world and drop the old fakes before booting again.
 */
#include <string>
#include <vector>

#include "data/records/DataIAPManager.h"
#include "engine/core/MainLoop.h"
#include "framework/core/QovPlayerPrefs.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

// Two fake providers on the plain path, every kind switched on.
class ShowRulesTest : public AdsTest {
 protected:
  // Priorities are copied into the table here, so pa and pb must be set before the call; later
  // changes have no effect on a started SDK. The ad_break entry names b only, which is why b's
  // interstitials come after an overlay and a's do not.
  void Boot(const std::string& fullExtra = "times=1", const std::string& appOpts = "") {
    table->values = {
        {"ad_provider", "a=1;b=1"},
        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1"},
        {"full_opts_extra", fullExtra},
        {"app_opts", appOpts},
        {"banner_opts", "a_b=" + std::to_string(pa) + ";b_b=" + std::to_string(pb)},
        {"full_opts", "a_f=" + std::to_string(pa) + ";b_f=" + std::to_string(pb)},
        {"video_opts", "a_v=" + std::to_string(pa) + ";b_v=" + std::to_string(pb)},
        {"ad_break", "b=1"},
    };
    a = Fake("a");
    b = Fake("b");
    StartConfig();
    StartFacade(FakeFactory());
    ASSERT_TRUE(Sdk().isAdInited());
  }
  int pa = 1, pb = 1;
  std::shared_ptr<FakeProvider> a, b;
};

TEST_F(ShowRulesTest, BannerGoesToTheHighestPriorityTiesToTheFirst) {
  struct Case {
    int pa, pb;
    bool aLoaded, bLoaded;
    const char* shown;  // "" none
  };
  // Loading is checked along with priority: with 0/0 and only b loaded, b is shown, so a zero does
  // not rule out a banner as it does a video. With 9/0 and nothing loaded there is no banner,
  // however high the priority.
  const Case cases[] = {
      {5, 5, true, true, "a"}, {3, 7, true, true, "b"}, {7, 3, true, true, "a"},
      {0, 0, false, true, "b"}, {9, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    fakes.clear();
    pa = c.pa;
    pb = c.pb;
    Boot();
    a->banner = c.aLoaded;
    b->banner = c.bLoaded;
    Sdk().ShowBanner();
    const std::string shown = Sdk().currentBanner ? Sdk().currentBanner->ToString() : "";
    EXPECT_EQ(shown, c.shown) << c.pa << "/" << c.pb;
    EXPECT_EQ(Sdk().isShowBanner, shown != "");
  }
}

TEST_F(ShowRulesTest, WeightedPickFollowsTheDrawThreeToOne) {
  pa = 3;
  pb = 1;
  Boot();
  a->interstitial = b->interstitial = true;
  int firsts = 0;
  for (int i = 0; i < 40; ++i) {
    // The generator's state is saved, the coming draw is read, and the state is put back, so
    // ShowInterstitial makes the same draw. Weights 3 and 1 add up to 4 and the upper bound is
    // excluded: 0, 1 and 2 pick a, 3 picks b. A further draw made before the pick would break this
    // prediction.
    const engine::Random::State before = engine::Random::GetState();
    const int r = engine::Random::Range(0, 4);
    engine::Random::SetState(before);
    const int aShows = a->interstitialShows, bShows = b->interstitialShows;
    ASSERT_TRUE(Sdk().ShowInterstitial());
    Frames(80);  // b has the break overlay: one frame and a second
    EXPECT_EQ(a->interstitialShows - aShows, r < 3 ? 1 : 0) << r;
    EXPECT_EQ(b->interstitialShows - bShows, r < 3 ? 0 : 1) << r;
    firsts += r < 3;
  }
  EXPECT_GT(firsts, 0);
  EXPECT_LT(firsts, 40);
}

TEST_F(ShowRulesTest, VideoPriorityZeroNeverWins) {
  struct Case {
    int pa, pb;
    int aShows, bShows;
    bool nofill;
  };
  // In the second case both fakes have a video, so IsVideoReady is true, yet with two zero weights
  // nothing can be picked and the request ends as a no-fill.
  const Case cases[] = {{0, 2, 0, 1, false}, {0, 0, 0, 0, true}};
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    fakes.clear();
    errors.clear();
    pa = c.pa;
    pb = c.pb;
    Boot();
    Listen();
    a->video = b->video = true;
    EXPECT_TRUE(Sdk().IsVideoReady());
    int calls = 0;
    // The first picked video stays on screen; the later requests are refused.
    for (int i = 0; i < 10; ++i) Sdk().ShowRewardedVideo([&](bool) { ++calls; });
    EXPECT_EQ(a->videoShows, c.aShows);
    EXPECT_EQ(b->videoShows, c.bShows);
    EXPECT_EQ(calls, 0);
    Frames(1);
    // Refused requests are answered on the next frame, not inside the call, so the count goes from
    // 0 to 9 for ten requests. The accepted one stays unanswered, and a no-fill raises the error
    // without running the callback.
    EXPECT_EQ(calls, c.nofill ? 0 : 9);
    calls = 0;
    EXPECT_EQ(!errors.empty(), c.nofill);
    if (c.nofill) {
      EXPECT_EQ(errors[0], Qov::AdSdkError::rewardvideo_show_nofill);
    }
    EXPECT_EQ(calls, 0);  // the callback waits for the provider's report
  }
}

TEST_F(ShowRulesTest, CountingCapLetsMultiplesThrough) {
  struct Case {
    std::string extra;
    std::vector<int> pass, block;
  };
  // With times=3 the counts 3, 6 and also 0 pass, as multiples of 3. A missing or negative times
  // blocks every count tried, so -2 does not let 2 through.
  const Case cases[] = {
      {"times=3", {3, 6, 0}, {1, 2, 4, 5}},
      {"times=3;full_mode=2", {3, 6}, {1, 5}},
      {"", {}, {0, 1, 3}},
      {"times=-2", {}, {0, 2}},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    fakes.clear();
    Boot(c.extra);
    a->interstitial = true;
    for (int n : c.pass) EXPECT_TRUE(Sdk().ShowSmartInterstitial(n)) << c.extra << " " << n;
    for (int n : c.block) EXPECT_FALSE(Sdk().ShowSmartInterstitial(n)) << c.extra << " " << n;
  }
}

TEST_F(ShowRulesTest, CoolDownRunsFromTheLastShownInterstitialOnTheVirtualClock) {
  Boot("full_mode=1;cd=60");
  a->interstitial = true;
  EXPECT_TRUE(Sdk().ShowSmartInterstitial(1));  // the first of the run always passes
  Frames(1);
  ASSERT_EQ(a->interstitialShows, 1);
  // The refused call at 59.5 seconds must not restart the cool-down, or the call half a second
  // later would be refused too. The frame run after the first request matters as well: the show
  // happens in it, and the cool-down counts from there.
  Seconds(59.5);
  EXPECT_FALSE(Sdk().ShowSmartInterstitial(1));
  Seconds(0.5);
  EXPECT_TRUE(Sdk().ShowSmartInterstitial(1));

  engine::MainLoop::ResetWorld();
  fakes.clear();
  Boot("full_mode=1;cd=0");
  a->interstitial = true;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Sdk().ShowSmartInterstitial(i));
    Frames(1);
  }
}

TEST_F(ShowRulesTest, RateFirstAndRemovedAdsStopBannersAndInterstitialsOnly) {
  struct Case {
    const char* name;
    std::string appOpts;
    bool rated, removeAds;
    bool fullAds;
  };
  const Case cases[] = {
      {"rate first, not rated", "ad_after_rate=1", false, false, false},
      {"rate first, rated", "ad_after_rate=1", true, false, true},
      {"ads removed", "", false, true, false},
      {"nothing", "", false, false, true},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    fakes.clear();
    // Rating and purchase are written for every case, including the false ones, so that nothing
    // carries over from the case before. Both are in place before Boot starts the SDK.
    QovPlayerPrefs::SaveString("RateCtrlSaveDate", c.rated ? R"({"askedRateTime":1,"isRated":true})" : "");
    DataIAPManager::Instance()->SetHadBuyRemoveAds(c.removeAds);
    Boot("times=1", c.appOpts);
    // As the controller sets it: an entitlement holder or a subscriber has no ads.
    Sdk().isRemoveAdCallback = [] {
      DataIAPManager* iap = DataIAPManager::Instance();
      return iap && (iap->HadBuyRemoveAds() || iap->GetIsVip());
    };
    a->banner = a->interstitial = a->video = true;
    Sdk().ShowBanner();
    EXPECT_EQ(Sdk().currentBanner != nullptr, c.fullAds) << c.name;
    EXPECT_EQ(Sdk().ShowInterstitial(), c.fullAds) << c.name;
    EXPECT_EQ(Sdk().ShowSmartInterstitial(1), c.fullAds) << c.name;
    EXPECT_TRUE(Sdk().IsVideoReady()) << c.name;
    Sdk().ShowRewardedVideo([](bool) {});
    EXPECT_EQ(a->videoShows, 1) << c.name;
  }
}

TEST_F(ShowRulesTest, NothingBeforeInitAndNoFillOnlyAfterTheFirstRequests) {
  Listen();
  int calls = 0;
  Sdk().ShowRewardedVideo([&](bool) { ++calls; });
  EXPECT_FALSE(Sdk().IsVideoReady());
  EXPECT_FALSE(Sdk().ShowInterstitial());
  // Requests made before the start are dropped without a callback or an error, even after some
  // frames. Once started, the same requests with nothing loaded raise one no-fill error each, in
  // the order asked.
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(errors.empty());

  Boot();
  Sdk().ShowRewardedVideo([&](bool) { ++calls; });
  EXPECT_FALSE(Sdk().ShowInterstitial());
  EXPECT_EQ(errors, (std::vector<Qov::AdSdkError>{Qov::AdSdkError::rewardvideo_show_nofill,
                                                  Qov::AdSdkError::interstitial_show_nofill}));
  EXPECT_EQ(calls, 0);
}

TEST_F(ShowRulesTest, DelayAndBreakOverlayComeBeforeTheShow) {
  // With delay 3 the wait is 0, 1 or 2 whole seconds; the provider "b" gets the overlay first.
  for (int round = 0; round < 6; ++round) {
    engine::MainLoop::ResetWorld();
    fakes.clear();
    canvas = nullptr;
    pa = 0;
    pb = 1;
    Boot("times=1;delay=3");
    Sdk().SetAdBreakItemCallback([] { return engine::SceneObject::Create("AdBreak"); });
    b->interstitial = true;
    // Both draws are replayed in the order the facade makes them, first the provider and then the
    // delay; swapping them would predict the wrong wait. The upper bound 3 is excluded, so the
    // wait is at most 2 seconds.
    const engine::Random::State before = engine::Random::GetState();
    engine::Random::Range(0, 1);  // the pick's draw (total 1)
    const int wait = engine::Random::Range(0, 3);
    engine::Random::SetState(before);
    ASSERT_TRUE(Sdk().ShowInterstitial());
    const double start = engine::Time::time();
    int frames = 0;
    bool overlaySeen = false;
    double overlayOn = -1;
    while (b->interstitialShows == 0 && frames < 400) {
      Frames(1);
      ++frames;
      engine::SceneObject* overlay = Sdk().BreakOverlay();
      if (overlay && overlay->activeSelf() && !overlaySeen) {
        overlaySeen = true;
        overlayOn = engine::Time::time();
      }
    }
    ASSERT_EQ(b->interstitialShows, 1);
    EXPECT_TRUE(overlaySeen);
    // A wait of 2 puts the overlay up about 2 seconds after the request and the ad about one
    // second and a frame after that. A wait of 0 still costs one frame. The two-frame tolerance
    // covers the sampling, which happens once per frame.
    EXPECT_NEAR(overlayOn - start, wait == 0 ? kFrame : wait, 2 * kFrame) << "wait " << wait;
    EXPECT_NEAR(engine::Time::time() - overlayOn, 1.0 + kFrame, 2 * kFrame);
    EXPECT_EQ(Sdk().BreakOverlay()->transform().parent(), &Canvas()->transform());
    Frames(2);
    EXPECT_FALSE(Sdk().BreakOverlay()->activeSelf());
  }
}

TEST_F(ShowRulesTest, ResumeAdNeedsTheAwayTimeAndNoAdOnScreen) {
  struct Case {
    const char* name;
    double minutesAway;
    bool adStillUp;
    int resume;
    bool videoReady;
    int interstitials, videos;
  };
  // The limit is one minute: 0.99 is 59.4 seconds and shows nothing, 1.002 is 60.12 seconds and
  // does. Mode 2 prefers a video and falls back to an interstitial when none is ready. An
  // interstitial still open at the pause suppresses the resume ad even after 90 seconds.
  const Case cases[] = {
      {"just under the minutes", 0.99, false, 1, false, 0, 0},
      {"the minutes reached", 1.002, false, 1, false, 1, 0},
      {"back from an interstitial", 1.5, true, 1, false, 0, 0},
      {"video asked, ready", 1.1, false, 2, true, 0, 1},
      {"video asked, none", 1.1, false, 2, false, 1, 0},
      {"no resume ads", 1.5, false, 0, true, 0, 0},
      {"app-open hook unset", 1.5, false, 3, true, 0, 0},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    fakes.clear();
    Boot("times=1;video_menu=1", "resume_ad=" + std::to_string(c.resume));
    a->interstitial = true;
    a->video = c.videoReady;
    if (c.adStillUp) {
      ASSERT_TRUE(Sdk().ShowInterstitial());
      Frames(1);
      // The count is cleared so that only a show caused by the resume is measured.
      a->interstitialShows = 0;
    }
    engine::MainLoop::SendApplicationPause(true);
    Seconds(c.minutesAway * 60);
    engine::MainLoop::SendApplicationPause(false);
    Frames(1);
    EXPECT_EQ(a->interstitialShows, c.interstitials) << c.name;
    EXPECT_EQ(a->videoShows, c.videos) << c.name;
    EXPECT_EQ(a->pauses, (std::vector<bool>{true, false})) << c.name;
  }
}

}  // namespace
}  // namespace adstest
