/*
 * Checks how the ad SDK starts from its configuration: which providers get created, what prevents
 * that, and which options act during the start. The usual order is to fill the table and register
 * the fakes, then run StartConfig and StartFacade, since the start works from both. Results are
 * read from the facade's state, the order in which fakes were initialised and the captured log
 * lines.
 */
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

using SetupTest = AdsTest;

TEST_F(SetupTest, PlainPathDropsTheMediationProvider) {
  table->values = {{"ad_provider", "maxm=1;own=1"}, {"ad_opts", "mediation=0;banner_on=1"}, {"banner_opts", "own_b=2"}};
  Fake("maxm", true);
  auto own = Fake("own");
  StartConfig();
  StartFacade(FakeFactory());
  ASSERT_TRUE(Sdk().isAdInited());
  EXPECT_EQ(initOrder, std::vector<std::string>{"own"});
  ASSERT_EQ(Sdk().adList.size(), 1u);
  EXPECT_EQ(Sdk().adList[0].first, "own");
  EXPECT_TRUE(Sdk().showSelfAd);
  EXPECT_EQ(own->requests, std::vector<std::string>{"banner"});  // the pass ran at once
  EXPECT_EQ(CountLogged("Init...AdSdk, DoInitAds"), 1);
  EXPECT_EQ(CountLogged("Init...AdSdk, AdItems Ready. count:1"), 1);
}

TEST_F(SetupTest, ConfigurationAfterTwentyFiveSecondsReportsOnceThenStarts) {
  table->ready = false;
  table->values = {{"ad_provider", "a=1"}};
  auto never = std::make_shared<TableConfig>();
  never->ready = false;
  Qov::AdConfig::SetLocalFactory([never] { return never; });
  Fake("a");
  Listen();
  StartConfig();
  StartFacade(FakeFactory());
  // The wait gives up between 19.9 and 20.1 seconds with one error, but that is not final: the
  // table turns ready at 20.1, and by 25.1 the SDK has started without a second error.
  Seconds(19.9);
  EXPECT_TRUE(errors.empty());
  Seconds(0.2);
  EXPECT_EQ(errors, std::vector<Qov::AdSdkError>{Qov::AdSdkError::fetch_remoteconfig_error});
  EXPECT_FALSE(Sdk().isAdInited());
  table->ready = true;
  Seconds(5);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Sdk().isAdInited());
  EXPECT_EQ(initOrder, std::vector<std::string>{"a"});
}

TEST_F(SetupTest, SkipVersionCreatesNothing) {
  table->values = {{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1;skip_version=" + engine::Platform::Version()}};
  auto a = Fake("a");
  // Videos are switched on and the fake has one, so only the skipped version accounts for
  // IsVideoReady being false.
  a->video = true;
  StartConfig();
  StartFacade(FakeFactory());
  Frames(2);
  EXPECT_FALSE(Sdk().isAdInited());
  EXPECT_TRUE(initOrder.empty());
  EXPECT_FALSE(Sdk().IsVideoReady());
  EXPECT_EQ(CountLogged("Application.version: " + engine::Platform::Version()), 1);
}

TEST_F(SetupTest, NoFactoryOrUnknownNamesCreateNothing) {
  table->values = {{"ad_provider", "nobody=1"}};
  StartConfig();
  // A null factory still uses up the first Init: the later call with a working factory is answered
  // as already initialised.
  Sdk().Init(Canvas(), nullptr, true);
  EXPECT_EQ(CountLogged("Init...AdSdk Error! createAdItem is null"), 1);
  EXPECT_FALSE(Sdk().isAdInited());
  // A second Init only moves providers to the new canvas.
  Sdk().Init(Canvas(), FakeFactory(), true);
  EXPECT_EQ(CountLogged("AdSdk Already init ads!"), 1);
}

TEST_F(SetupTest, ForcedRedirectOpensUnlessTheTargetIsInstalled) {
  struct Case {
    std::string url;
    bool installed;
    std::vector<std::string> opened;
  };
  // The running app's own package id blocks the redirect even when the installed check says false.
  // Percent escapes are decoded before opening, so store%3Fid%3Dx opens as store?id=x.
  const Case cases[] = {
      {"https://play.example/store?id=com.other.game", false, {"https://play.example/store?id=com.other.game"}},
      {"https://play.example/store?id=com.other.game", true, {}},
      {"https://play.example/store?id=" + engine::Platform::PackageId(), false, {}},
      {"https://play.example/store%3Fid%3Dx", false, {"https://play.example/store?id=x"}},
      {"ftp://bad?id=x", false, {}},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    engine::Platform::ResetForTests();
    engine::Platform::SetLauncher([](const std::vector<std::string>&) { return true; });
    Qov::AdNeighbours::isPackageInstalled = [&](const std::string&) { return c.installed; };
    table->values = {{"app_opts", "force_redirect=1;redirect_url=" + c.url}};
    StartConfig();
    StartFacade(FakeFactory());
    EXPECT_EQ(engine::Platform::OpenedURLs(), c.opened) << c.url;
  }
  engine::Platform::ResetForTests();
}

TEST_F(SetupTest, RecommendedCampaignIdsKeepEmptyPieces) {
  // The ids are split at each slash, so a//b yields three entries with an empty one in the middle.
  table->values = {{"ad_provider", "own=1"}, {"recommend_ads", "exe=1;ids=a//b"}};
  Fake("own");
  StartConfig();
  StartFacade(FakeFactory());
  EXPECT_EQ(Sdk().recommendAds, (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace adstest
