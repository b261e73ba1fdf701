/*
 * Follows provider events from the thread that raises them to the game code that hears them.
 * SafeCallback and ExecuteInUpdate put work on one queue, and a later frame drains it on the main
 * thread, where the facade broadcasts the event, runs the stored callbacks and updates its own
 * state. The tests therefore raise events first, run frames next and check last. Fake providers
 * stand in for real ones, so a test decides what is loaded and which event comes when.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

// The facade on the mediation path with one mediation fake "m" and one plain fake "p".
class EventsTest : public AdsTest {
 protected:
  // The order matters: the factory looks the fakes up by name, so they must exist before the
  // facade starts, and the facade needs a configuration that is already read. In the priority
  // groups m has an entry for all three ad kinds and p for the banner only.
  void Boot() {
    table->values = {
        {"adm_provider", "m=1;p=1"},
        {"ad_opts", "mediation=1;banner_on=1;full_on=1;rewardedvideo_on=1"},
        {"banner_opts", "m_b=1;p_b=1"},
        {"full_opts", "m_f=1"},
        {"video_opts", "m_v=1"},
    };
    m = Fake("m", true);
    p = Fake("p");
    StartConfig();
    StartFacade(FakeFactory());
    ASSERT_TRUE(Sdk().isAdInited());
  }
  void Raise(const std::shared_ptr<FakeProvider>& provider, Event e) { provider->SafeCallback(e); }
  std::shared_ptr<FakeProvider> m, p;
};

// Many threads at once: nothing lost, each thread's events in its own order, all on the main
// thread. The ThreadSanitizer preset runs this test.
TEST_F(EventsTest, AdEventQueueFloodFromManyThreadsKeepsArrivalOrder) {
  Boot();
  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offMain{0};
  std::atomic<bool> go{false};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        // t and i are captured by value because the step runs in a later frame, when the loop has
        // moved on. seen needs no lock as long as every step runs on the main thread, which
        // offMain checks.
        Qov::AdSdk::ExecuteInUpdate([&, t, i] {
          if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
          seen[static_cast<size_t>(t)].push_back(i);
        });
        // Provider events take the same road, from the same threads.
        if (i % 100 == 0) m->SafeCallback(Event::banner_click);
      }
      finished.fetch_add(1);
    });
  }
  // Listening starts before the threads are let go, so no event can be broadcast unheard.
  Listen();
  go.store(true);
  // Frames run while the threads append.
  int frames = 0;
  // Each thread raises finished after its last post, so once it reads 8 nothing more can be added,
  // and an empty queue then means all is handled. Testing the queue first could end the loop too
  // early.
  while (finished.load() < kThreads || Qov::AdSdk::PendingEvents() > 0) {
    Frames(1);
    ++frames;
  }
  for (std::thread& th : threads) th.join();
  Frames(1);
  EXPECT_EQ(offMain.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    // The right count with every value at its own index rules out lost, doubled and reordered
    // steps within a thread. The order between threads is left open.
    ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPerThread)) << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
  }
  // Each thread raises a click at i = 0, 100, up to 1900, which is 20 clicks, so 8 threads give
  // 160.
  EXPECT_EQ(events.size(), static_cast<size_t>(kThreads * kPerThread / 100));
  EXPECT_GT(frames, 0);
}

TEST_F(EventsTest, EventsWaitForTheNextFrameAndArriveInOrder) {
  Boot();
  Listen();
  std::vector<std::string> order;
  engine::Messenger::AddListener<Qov::AdBase*, Event>(Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT,
                                                      [&](Qov::AdBase*, Event e) { order.push_back(Qov::AdEventName(e)); });
  // No video is loaded yet. Both shows in this test would append the same words, so the single
  // paid in the expected list means that this one adds no entry.
  Sdk().ShowRewardedVideo([&](bool watched) { order.push_back(watched ? "paid" : "unpaid"); });
  std::thread other([&] {
    Raise(m, Event::interstitial_loaded);
    Raise(m, Event::rewardvideo_opened);
    Raise(m, Event::rewardvideo_finished);
  });
  // Joining first makes the next check meaningful: the events have certainly been raised, so an
  // empty list means they are queued and not merely late.
  other.join();
  EXPECT_TRUE(order.empty());
  // One posted while the queue drains waits for the frame after.
  Qov::AdSdk::ExecuteInUpdate([&] { Qov::AdSdk::ExecuteInUpdate([&] { order.push_back("later"); }); });
  m->video = true;
  // The finish was raised before this show, yet it pays this callback, because an event acts on
  // the state found when the queue drains. Listeners hear the event before the callback runs, so
  // paid comes last.
  Sdk().ShowRewardedVideo([&](bool watched) { order.push_back(watched ? "paid" : "unpaid"); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"interstitial_loaded", "rewardvideo_opened", "rewardvideo_finished", "paid"}));
  Frames(1);
  EXPECT_EQ(order.back(), "later");
}

TEST_F(EventsTest, RewardedVideoReportsItsResultOnce) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<bool> results;
    int completeBroadcasts;
    bool resumePossible;
  };
  // A finish pays at once, and the close that follows must not add a second result. A close
  // without a finish, or a failed show, reports false. The resume ad stays blocked from the show
  // until a close or a failure, so the video still on screen keeps it off.
  const Case cases[] = {
      {"watched", {Event::rewardvideo_opened, Event::rewardvideo_finished, Event::rewardvideo_closed}, {true}, 0, true},
      {"closed early", {Event::rewardvideo_opened, Event::rewardvideo_closed}, {false}, 0, true},
      {"failed to show", {Event::rewardvideo_show_failed}, {false}, 0, true},
      {"still on screen", {Event::rewardvideo_opened}, {}, 0, false},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    fakes.clear();
    Boot();
    int completes = 0;
    engine::Messenger::AddListener<>(Qov::AdSdkMessages::MESSAGE_REWARDED_VIDEO_COMPLETE, [&] { ++completes; });
    m->video = true;
    std::vector<bool> results;
    Sdk().ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    EXPECT_FALSE(Sdk().canShowResumeAd);
    for (Event e : c.events) Raise(m, e);
    // The second frame gives a repeated result the chance to turn up.
    Frames(2);
    EXPECT_EQ(results, c.results) << c.name;
    EXPECT_EQ(completes, c.completeBroadcasts) << c.name;
    EXPECT_EQ(Sdk().canShowResumeAd, c.resumePossible) << c.name;
  }
  // Without a callback (the resume ad) the reward is announced.
  engine::MainLoop::ResetWorld();
  engine::Messenger::Clear();
  fakes.clear();
  Boot();
  m->video = true;
  int completes = 0;
  engine::Messenger::AddListener<>(Qov::AdSdkMessages::MESSAGE_REWARDED_VIDEO_COMPLETE, [&] { ++completes; });
  Sdk().ShowRewardedVideo();
  Raise(m, Event::rewardvideo_finished);
  Frames(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(EventsTest, ASecondVideoWhileOneIsUpIsRefusedAndTheFirstStillPays) {
  Boot();
  m->video = true;
  std::vector<std::string> results;
  Sdk().ShowRewardedVideo([&](bool watched) { results.push_back(watched ? "first paid" : "first unpaid"); });
  // The refusal must go to this caller alone. If it replaced or used up the stored callback, the
  // finish below would not pay the first one.
  Sdk().ShowRewardedVideo([&](bool watched) { results.push_back(watched ? "second paid" : "second refused"); });
  EXPECT_EQ(m->videoShows, 1);
  Frames(1);
  EXPECT_EQ(results, std::vector<std::string>{"second refused"});
  Raise(m, Event::rewardvideo_finished);
  Raise(m, Event::rewardvideo_closed);
  Frames(1);
  EXPECT_EQ(results, (std::vector<std::string>{"second refused", "first paid"}));
  EXPECT_TRUE(Sdk().canShowResumeAd);
}

TEST_F(EventsTest, ClosedInterstitialRunsItsStepAndBringsTheBannerBack) {
  Boot();
  m->banner = true;
  Sdk().ShowBanner();
  ASSERT_EQ(m->bannerShows, 1);
  Sdk().HideBanner();
  EXPECT_EQ(Sdk().currentBanner, nullptr);
  m->interstitial = true;
  int closed = 0;
  ASSERT_TRUE(Sdk().ShowInterstitial(nullptr, [&] { ++closed; }));
  Raise(m, Event::interstitial_closed);
  // Two endings for one show: the first uses up the closed step, so it runs once, while each of
  // them shows the banner again, giving 1 + 2 = 3 shows.
  Raise(m, Event::interstitial_show_failed);
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(m->bannerShows, 3);  // once per event, as automatic banner display is on
  EXPECT_TRUE(Sdk().canShowResumeAd);
  // A banner load after HideBanner shows it again too.
  Sdk().HideBanner();
  Raise(m, Event::banner_loaded);
  Frames(1);
  EXPECT_EQ(Sdk().currentBanner.get(), m.get());
}

TEST_F(EventsTest, OnlyTheFirstMediationReadyOfAMediationClassStartsRequests) {
  Boot();
  // Providers start in the order p, m although the group lists m first.
  EXPECT_EQ(initOrder, (std::vector<std::string>{"p", "m"}));
  EXPECT_TRUE(m->requests.empty());
  Raise(p, Event::mediation_inited);  // not a mediation class
  Frames(1);
  EXPECT_TRUE(m->requests.empty());
  EXPECT_FALSE(Sdk().isRequestAd);
  Raise(m, Event::mediation_inited);
  // The repeat must change nothing; a second round would list each of m's requests twice.
  Raise(m, Event::mediation_inited);
  Frames(1);
  // m was stored first, so it is asked first; p has no priorities but banner.
  EXPECT_EQ(m->requests, (std::vector<std::string>{"banner", "interstitial", "video"}));
  EXPECT_EQ(p->requests, (std::vector<std::string>{"banner"}));
  EXPECT_TRUE(Sdk().isRequestAd);
}

TEST_F(EventsTest, EventsDuringASceneChangeReachOnlyLiveListeners) {
  engine::SceneManager::Register("EventsA", [] { engine::SceneObject::Create("A"); });
  engine::SceneManager::Register("EventsB", [] { engine::SceneObject::Create("B"); });
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EventsA"));
  Boot();
  engine::SceneObject* inScene = engine::SceneObject::Find("A");
  ASSERT_NE(inScene, nullptr);
  int sceneHeard = 0, keptHeard = 0;
  // This listener is tied to the scene object and must go silent with it, while the one below has
  // no owner and stays.
  engine::Messenger::AddListenerFor<Qov::AdBase*, Event>(inScene, Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT,
                                                         [&](Qov::AdBase*, Event) { ++sceneHeard; });
  engine::Messenger::AddListener<Qov::AdBase*, Event>(Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT,
                                                      [&](Qov::AdBase*, Event) { ++keptHeard; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) Raise(m, Event::banner_click);
    });
  // No frame has run since Boot, so all 4 x 50 = 200 clicks are still queued when the scene
  // changes.
  for (std::thread& th : threads) th.join();
  // The scene goes before the events are handled; the facade stays.
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EventsB"));
  // A provider that is gone by the time its event is handled is reported, not touched.
  auto gone = std::make_shared<FakeProvider>("gone", false, nullptr);
  // The facade never made this provider, so it borrows m's callback to reach the same queue. The
  // reset then drops the last reference while the event waits, so it ends as one log line and
  // keptHeard stays at 200.
  gone->eventCallback = m->eventCallback;
  gone->SafeCallback(Event::banner_click);
  gone.reset();
  Frames(3);
  EXPECT_EQ(sceneHeard, 0);
  EXPECT_EQ(keptHeard, 200);
  EXPECT_EQ(CountLogged("FireEvent Error ad is null!"), 1);
}

}  // namespace
}  // namespace adstest
