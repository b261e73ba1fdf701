/*
 * Drives the promo views through their buttons on a 720 x 1280 screen and checks the result by
 * window state, recorded events and rendered pixels. Boot serves two campaigns, starts the config
 * and then the facade, and waits until both campaigns are loaded. After that a test opens a view,
 * runs a few frames, presses a button and looks at what was launched and reported. The launcher
 * and the analytics recorder write into vectors of the fixture, which outlive a Restart.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/promo/QovQuitWindow.h"
#include "services/promo/SelfAdInterstitial.h"
#include "services/promo/SelfAdQuitDialog.h"
#include "services/promo/SelfAdWrapper.h"
#include "services/promo/UIGiftIcon.h"
#include "tests/services/promo/PromoFixture.h"

namespace promotest {
namespace {

// Keeps every recommend event as "name:value".
class RecommendRecorder : public Qov::AnalyticsAbstract {
 public:
  // The list is borrowed, not owned: it must outlive the recorder, which the analytics manager
  // holds by shared pointer.
  explicit RecommendRecorder(std::vector<std::string>* out) : out_(out) {}
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override {
    out_->push_back(eventName + ":" + value);
  }

 private:
  std::vector<std::string>* out_;
};

// The facade with the "own" provider only, its campaigns on the test server: com.b (red
// picture, blue icon) and com.a (blue picture, red icon), recommended in the order b, a.
class ViewsTest : public PromoTest {
 protected:
  // Both screen sizes must agree, because the tests name fixed pixels of a 720 x 1280 frame: x =
  // 360 is the middle column and y = 640 the middle row.
  void SetUp() override {
    PromoTest::SetUp();
    ASSERT_TRUE(engine::Renderer::Init(true));
    engine::Renderer::SetScreenSize(720, 1280);
    engine::Platform::SetScreenSize(720, 1280);
    // Nothing is really started: the last launch argument, which the tests compare with the
    // campaign's link, is kept and success is returned.
    engine::Platform::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    // The launcher captures this fixture, so the platform is reset while the fixture still exists.
    engine::Platform::ResetForTests();
    engine::Renderer::Shutdown();
    PromoTest::TearDown();
  }

  // linkB replaces only com.b's link, so a test can vary what a tap would open. The server answers
  // and config values have to be in place before StartConfig and StartFacade, since own_opts
  // carries the addresses the campaigns are fetched from.
  void Boot(const std::string& linkB = "https://store.example/b") {
    // Icon entries read file,priority,bundle. Within a campaign the icon and the picture have
    // opposite colours, so one pixel tells which of the two was drawn.
    ServeConf(CampaignFile({"ib.png,1,com.b", "ia.png,1,com.a"},
                           {{"com.b", {"b.png"}, linkB}, {"com.a", {"a.png"}, "https://store.example/a"}}));
    ServePic("b.png", red);
    ServePic("a.png", blue);
    ServeIcon("ib.png", blue);
    ServeIcon("ia.png", red);
    table->values = {{"ad_provider", "own=1"},
                     {"ad_opts", "mediation=0;full_on=1"},
                     {"own_opts", "conf=" + Conf() + ";icon_url=" + IconBase() + ";pic_url=" + PicBase()},
                     {"recommend_ads", "exe=1;ids=com.b/com.a"}};
    StartConfig();
    StartFacade([](const std::string& name) -> Qov::AdSdk::ProviderPtr {
      return name == "own" ? std::make_shared<SelfAdWrapper>() : nullptr;
    });
    // Waits for the facade, the campaign file and the downloads together; a show before that could
    // find no picture ready.
    ASSERT_TRUE(testsupport::RunFramesUntil(
        [] { return Sdk().isAdInited() && Ad().Settled() && DownloaderIdle(); }));
    Qov::AnalyticsManager::Instance()->Init({std::make_shared<RecommendRecorder>(&recommends)});
    Listen();
  }

  SelfAdWrapper* Own() { return dynamic_cast<SelfAdWrapper*>(Sdk().FindProvider("own")); }
  // Searched anew on each call, so null means no window is on the canvas; don't keep the pointer
  // across a close.
  SelfAdInterstitial* Window() { return Canvas()->GetComponentInChildren<SelfAdInterstitial>(true); }
  // Counts whole entries that are equal, unlike CountLogged, which looks for a part of a line.
  static int Count(const std::vector<std::string>& list, const std::string& what) {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
  }

  // Saves the frame for a look and gives its pixels (lower-left origin).
  engine::TexturePtr Shot(const std::string& name) {
    // Checks here are EXPECT because ASSERT can't be used in a function that returns a value.
    const std::string dir = std::string(PLINKORA_BINARY_DIR) + "/screenshots";
    EXPECT_TRUE(engine::Files::CreateFolder(dir));
    EXPECT_TRUE(engine::Renderer::SaveScreenshotNow(dir + "/" + name));
    return engine::Renderer::CaptureFrame();
  }
  // The limits leave room around the made colours: red is 0.9, 0.1, 0.1 and blue is 0.1, 0.2, 0.9.
  static bool Reddish(engine::Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
  static bool Bluish(engine::Color c) { return c.b > 0.7f && c.r < 0.3f; }

  std::vector<std::string> launched;
  std::vector<std::string> recommends;
};

TEST_F(ViewsTest, OwnInterstitialShowsTheCampaignPictureAndReportsItsClose) {
  Boot();
  ASSERT_NE(Own(), nullptr);
  EXPECT_TRUE(Own()->IsInterstitalLoaded());
  Own()->ShowInterstitial();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->adUnit->id, "com.b");
  EXPECT_EQ(Window()->tracking, "Interstitial");
  Frames(3);
  engine::RawImage* picture = Window()->uiAdImage.Get();
  ASSERT_TRUE(picture->gameObject()->activeInHierarchy());
  ASSERT_TRUE(picture->texture());
  // Width tells the pictures apart: the red one is 60 wide, the blue one 64.
  EXPECT_EQ(picture->texture()->width(), 60);
  engine::TexturePtr frame = Shot("promo-interstitial.png");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Reddish(frame->GetPixel(360, 700)));
  // The banner strip at the bottom stays clear of the picture.
  EXPECT_FALSE(Reddish(frame->GetPixel(360, 40)));

  Window()->uiCloseBtn->Press();
  Frames(2);
  EXPECT_EQ(Window(), nullptr);
  // Closing by the button reports exactly one close and opens no link.
  EXPECT_EQ(Count(events, "own:interstitial_closed"), 1);
  EXPECT_TRUE(launched.empty());
  // The next show rotates to the other campaign and makes a new window.
  Own()->ShowInterstitial();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->adUnit->id, "com.a");
}

struct LinkCase {
  std::string link;
  bool opened;
};

// The tap closes the window and is reported even when the link is refused; only the launch depends
// on the scheme. The reported id has lost its dot, com.b becoming comb.
TEST_F(ViewsTest, TappingThePictureOpensOnlyWebLinks) {
  const std::vector<LinkCase> cases = {{"https://store.example/b", true},
                                       {"javascript:alert(1)", false},
                                       {"file:///etc/passwd", false},
                                       {"", false}};
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    Boot(c.link);
    Sdk().ShowInterstitial(Ad().GetAllAds()[0], "Interstitial");
    ASSERT_NE(Window(), nullptr);
    Frames(2);
    Window()->uiAdImageBtn->Press();
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(launched, c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    EXPECT_EQ(recommends, std::vector<std::string>{"AD_RECOMMEND_INTERSTITIAL:comb"});
    EXPECT_EQ(Count(events, "own:interstitial_closed"), 1);
    // Each case boots a new world, where file order puts com.b first again. The vectors belong to
    // the fixture and are not touched by Restart, so they are emptied for the exact comparisons.
    Restart();
    launched.clear();
    events.clear();
    recommends.clear();
  }
}

TEST_F(ViewsTest, GiftIconShowsTheRecommendedIconAndOpensItsInterstitial) {
  Boot();
  UIGiftIcon* icon = UIGiftIcon::Create(&Canvas()->transform());
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->uiGiftGo->activeSelf());
  icon->ShowAdIcon();
  ASSERT_TRUE(icon->uiGiftGo->activeSelf());
  EXPECT_EQ(icon->currentCampaign->id, "com.b");
  Frames(3);
  ASSERT_TRUE(icon->uiGift->texture());
  // 64 is the width of the blue picture, which com.b has as its icon; its red interstitial picture
  // would give 60.
  EXPECT_EQ(icon->uiGift->texture()->width(), 64);
  engine::TexturePtr frame = Shot("promo-gift-icon.png");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Bluish(frame->GetPixel(360, 640)));
  EXPECT_FALSE(Bluish(frame->GetPixel(360, 900)));

  // A tap opens b's interstitial and moves on to the next recommended campaign.
  icon->uiGiftBtn->Press();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->adUnit->id, "com.b");
  EXPECT_EQ(Window()->tracking, "IconInterstitial");
  EXPECT_EQ(icon->currentCampaign->id, "com.a");
  EXPECT_TRUE(icon->uiGiftGo->activeSelf());
  Window()->uiCloseBtn->Press();

  // With oneTime set, a tap still opens the current campaign, here com.a, but then hides the icon
  // instead of moving on.
  icon->oneTime = true;
  icon->uiGiftBtn->Press();
  EXPECT_EQ(Window()->adUnit->id, "com.a");
  EXPECT_FALSE(icon->uiGiftGo->activeSelf());
  EXPECT_EQ(recommends, (std::vector<std::string>{"AD_RECOMMEND_ICON:comb", "AD_RECOMMEND_ICON:coma"}));
  // Tapping the picture of a window the icon opened still counts as an interstitial tap.
  Frames(2);
  Window()->uiAdImageBtn->Press();
  EXPECT_EQ(recommends.back(), "AD_RECOMMEND_INTERSTITIAL:coma");
}

TEST_F(ViewsTest, WithOwnAdsSwitchedOffNothingShows) {
  Boot();
  // Set after Boot, so the campaigns are loaded and ready and only this answer holds them back.
  Sdk().checkShowSelfAdCallback = [] { return false; };
  UIGiftIcon* icon = UIGiftIcon::Create(&Canvas()->transform());
  icon->ShowAdIcon();
  Own()->ShowInterstitial();
  Sdk().ShowInterstitial(Ad().GetAllAds()[0], "Interstitial");
  Frames(2);
  EXPECT_FALSE(icon->uiGiftGo->activeSelf());
  EXPECT_EQ(icon->currentCampaign, nullptr);
  EXPECT_EQ(Window(), nullptr);
  // One line for each of the three attempts: the icon, the provider and the facade.
  EXPECT_EQ(CountLogged("AdSdk.Instance.IsShowSelfAd() : False"), 3);
}

TEST_F(ViewsTest, QuitDialogShowsThePictureAndItsButtonsClose) {
  Boot();
  struct Press {
    const char* name;
    engine::Ref<engine::Button> SelfAdQuitDialog::*button;
    bool opens;
  };
  // The picture has to stay last: recommends is not emptied between rounds, and the rotation gives
  // b, a, b, a, so the fourth dialog shows com.a.
  const std::vector<Press> presses = {{"more", &SelfAdQuitDialog::uiMoreBtn, false},
                                      {"close", &SelfAdQuitDialog::uiCloseBtn, false},
                                      {"exit", &SelfAdQuitDialog::uiExitBtn, false},
                                      {"picture", &SelfAdQuitDialog::uiAdImg, true}};
  bool shot = false;
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    auto* quit = QovFloatDialog::Create<SelfAdQuitDialog>(&Canvas()->transform(), SelfAdQuitDialog::kTemplate);
    ASSERT_NE(quit, nullptr);
    // As the quit flow does: the next campaign of the rotation (b first, red picture).
    quit->adUnit = Sdk().GetQuitSelfAdCampaign();
    ASSERT_TRUE(quit->adUnit);
    // Copied before the press, which destroys the dialog.
    const std::string link = quit->adUnit->url;
    quit->ShowQuitDialog();
    // The content is still hidden right after the call and appears within the next frames.
    EXPECT_FALSE(quit->uiChild->activeSelf());
    Frames(3);
    EXPECT_TRUE(quit->uiChild->activeSelf());
    // Only the first round shows com.b's red picture, so the pixel is checked just once.
    if (!shot) {
      engine::TexturePtr frame = Shot("promo-quit-dialog.png");
      ASSERT_TRUE(frame);
      EXPECT_TRUE(Reddish(frame->GetPixel(360, 700)));
      shot = true;
    }
    // The Ref turns false once the dialog is destroyed, whereas the raw pointer must not be used
    // after the press.
    engine::Ref<SelfAdQuitDialog> alive(quit);
    (quit->*p.button)->Press();
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(launched, p.opens ? std::vector<std::string>{link} : std::vector<std::string>{});
    EXPECT_EQ(recommends.size(), p.opens ? 1u : 0u);
    if (p.opens) EXPECT_EQ(recommends[0], "AD_RECOMMEND_QUIT:coma");
    launched.clear();
  }
}

// Needs no Boot, as this window shows no campaign. Its buttons are found by the names of their
// game objects, so renaming one in the template fails the null check below.
TEST_F(ViewsTest, PlainQuitWindowButtonsClose) {
  for (const char* button : {"ExitBtn", "CancelBtn"}) {
    SCOPED_TRACE(button);
    auto* window = QovFloatDialog::Create<QovQuitWindow>(&Canvas()->transform(), QovQuitWindow::kTemplate);
    ASSERT_NE(window, nullptr);
    window->Show(true);
    Frames(2);
    engine::Ref<QovQuitWindow> alive(window);
    engine::Button* b = nullptr;
    for (engine::Button* candidate : window->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (candidate->gameObject()->name() == button) b = candidate;
    ASSERT_NE(b, nullptr);
    b->Press();
    Frames(2);
    EXPECT_FALSE(alive);
  }
}

}  // namespace
}  // namespace promotest
