#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "framework/core/Utils.h"
#include "tests/services/promo/PromoFixture.h"

namespace promotest {
namespace {

const std::string kOwn = "com.plinkora.game";

TEST_F(PromoTest, InterstitialPickTakesTheFirstReadyCampaignAndRotatesIt) {
  // Priorities say B before A; file order decides. Only B's and C's pictures exist.
  ServeConf(CampaignFile({}, {{"com.a", {"a.png"}, "https://a", 9},
                              {"com.b", {"b.png,5"}, "https://b", 1},
                              {"com.c", {"c.png"}, "https://c", 3}}));
  ServePic("b.png", red);
  ServePic("c.png", blue);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Ids(), (std::vector<std::string>{"com.a", "com.b", "com.c"}));
  EXPECT_TRUE(Ad().InterstitialReady(true));
  // Campaigns have no landscape pictures: nothing is ever picked in landscape.
  EXPECT_FALSE(Ad().InterstitialReady(false));
  EXPECT_EQ(Ad().GetInterstitial(false), nullptr);

  std::vector<std::string> picks;
  for (int i = 0; i < 3; ++i) picks.push_back(Ad().GetInterstitial(true)->id);
  EXPECT_EQ(picks, (std::vector<std::string>{"com.b", "com.c", "com.b"}));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"com.a", "com.c", "com.b"}));
  // The chosen picture is the cached file of its URL.
  auto b = Ad().GetAllAds()[2];
  EXPECT_EQ(b->GetInterstitial(true), Qov::AssetDownloader::CacheFilePath(PicBase() + "b.png"));
  EXPECT_EQ(b->assetsPortrait[0]->priority, 5);
}

TEST_F(PromoTest, InstalledAndOwnPackagesAreNeverPromoted) {
  installed = {"com.installed"};
  ServeConf(CampaignFile({"own.png,1," + kOwn, "inst.png,1,com.installed", "x.png,2,com.x", "stray.png"},
                         {{kOwn, {"own.png"}}, {"com.installed", {"inst.png"}}, {"com.x", {"x.png"}}}));
  for (const char* name : {"own.png", "inst.png", "x.png"}) ServePic(name, red);
  for (const char* name : {"inst.png", "x.png", "stray.png"}) ServeIcon(name, blue);
  ASSERT_TRUE(Load());
  // The game itself is left out; the installed app is kept but fetches no picture.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"com.installed", "com.x"}));
  EXPECT_EQ(server.Requests("/remote_config/icon/own.png"), 0);
  EXPECT_EQ(PicRequests("own.png"), 0);
  EXPECT_EQ(PicRequests("inst.png"), 0);
  auto inst = Ad().GetAllAds()[0];
  EXPECT_TRUE(inst->packageInstalled);
  EXPECT_FALSE(inst->IsIconLoaded());  // its icon is in the cache, but an installed app never shows
  Qov::SelfAd::CampaignPtr got;
  EXPECT_FALSE(Ad().TryGetAdCampaign("com.installed", true, got));
  EXPECT_TRUE(Ad().TryGetAdCampaign("com.x", true, got));
  EXPECT_EQ(got->id, "com.x");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Ad().GetInterstitial(true)->id, "com.x");
  // An icon with only a file name has priority 1, no bundle, and belongs to no campaign.
  EXPECT_TRUE(Logged("SelfAd OnFetchConfig SelfAdAsset id: , assetUrl: " + IconBase() +
                     "stray.png, isLoaded: False, priority: 1"));
  EXPECT_EQ(got->assetsIcon.size(), 1u);
}

TEST_F(PromoTest, SecondStartFindsThePicturesInTheCacheWithoutARequest) {
  ServeConf(CampaignFile({"i.png,1,com.b"}, {{"com.b", {"b.png"}}}));
  ServePic("b.png", red);
  ServeIcon("i.png", blue);
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Ad().InterstitialReady(true));
  Ad().Init(Conf(), IconBase(), PicBase());  // a second Init in the same run does nothing
  Frames(5);
  EXPECT_EQ(server.Requests("/remote_config/conf/normal.conf"), 1);

  Restart();
  ASSERT_TRUE(Load());
  // The campaign file is asked for again; the pictures come from the cache.
  EXPECT_EQ(server.Requests("/remote_config/conf/normal.conf"), 2);
  EXPECT_EQ(PicRequests("b.png"), 1);
  EXPECT_EQ(server.Requests("/remote_config/icon/i.png"), 1);
  Qov::SelfAd::CampaignPtr got;
  EXPECT_TRUE(Ad().TryGetAdCampaign("com.b", true, got));
  EXPECT_FALSE(Logged("AD_ASSET"));
}

TEST_F(PromoTest, BrokenCachedPictureIsDeletedAndFetchedAgain) {
  const std::string cache = Qov::AssetDownloader::CacheFilePath(PicBase() + "b.png");
  ASSERT_TRUE(engine::Files::Write(cache, std::string("not a picture")));
  ServeConf(CampaignFile({}, {{"com.b", {"b.png"}}}));
  ServePic("b.png", red);
  std::vector<std::string> announced;
  engine::Messenger::AddListener<std::shared_ptr<Qov::SelfAdAsset>>(
      "AD_ASSET_DOWNLOAD_COMPLETED", [&](const std::shared_ptr<Qov::SelfAdAsset>& a) { announced.push_back(a->id); });
  ASSERT_TRUE(Load());
  EXPECT_EQ(PicRequests("b.png"), 1);
  EXPECT_TRUE(Ad().InterstitialReady(true));
  EXPECT_EQ(announced, std::vector<std::string>{"com.b"});
  EXPECT_TRUE(engine::Texture::FromFile(cache));
}

// Each bad input leaves exactly the campaigns it should, and never crashes.
struct BadInput {
  const char* name;
  std::string conf;              // the campaign file served
  std::string picture;           // b.png's bytes; empty: 404
  std::vector<std::string> ids;  // campaigns built
  bool ready;                    // a portrait picture is ready
  const char* logged;            // a line that says why
};

TEST_F(PromoTest, BadCampaignFilesAndPictures) {
  std::string tall = red;
  // The header claims 20000 x 20000 pixels: refused before anything is decoded.
  tall.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));
  const std::string one = CampaignFile({}, {{"com.b", {"b.png"}}});
  const std::vector<BadInput> cases = {
      {"unparsable", "{\"app\": [", red, {}, false, "SelfAd FromJson ex : "},
      {"wrong type", "{\"icon\": 5, \"app\": []}", red, {}, false, "SelfAd FromJson ex : "},
      {"empty", "", red, {}, false, "AdSdk selfad DownloadContent content: "},
      {"only the game", CampaignFile({}, {{kOwn, {"b.png"}}}), red, {}, false, "DownloadContent"},
      {"404", one, "", {"com.b"}, false, "AssetDownloader: HTTP 404"},
      {"garbage", one, "\x89PNG\r\n\x1a\n garbage", {"com.b"}, false, "does not decode"},
      {"huge header", one, tall, {"com.b"}, false, "does not decode"},
      {"huge file", one, red + std::string(5 * 1024 * 1024, '\0'), {"com.b"}, false, "it is larger than 4194304 bytes"},
      {"bad priority", CampaignFile({}, {{"com.b", {"b.png,x"}}, {"com.c", {"b.png"}}}), red, {"com.b", "com.c"},
       true, "SelfAd bad priority in \"b.png,x\", read as 1"},
      {"escaping name", CampaignFile({}, {{"com.b", {"../b.png"}}}), red, {"com.b"}, false,
       "SelfAd entry skipped, bad file name: \"../b.png\""},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    ServeConf(c.conf);
    if (c.picture.empty()) server.Set("/remote_config/pic/b.png", Answer{404, "no"});
    else ServePic("b.png", c.picture);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(Ad().InterstitialReady(true), c.ready);
    EXPECT_TRUE(Logged(c.logged));
    const std::string cache = Qov::AssetDownloader::CacheFilePath(PicBase() + "b.png");
    // A refused download leaves nothing behind to be trusted in the next run.
    if (!c.ready) EXPECT_FALSE(engine::Files::IsFile(cache));
    if (c.ready) EXPECT_EQ(Ad().GetAllAds()[0]->assetsPortrait[0]->priority, 1);
    Restart();
    std::filesystem::remove(cache);
    lines.clear();
  }
}

TEST_F(PromoTest, ServerThatNeverAnswersLeavesNoCampaignAndTheGamePlaysOn) {
  server.Set("/remote_config/conf/normal.conf", testsupport::HangingAnswer());
  Ad().Init(Conf(), IconBase(), PicBase());
  const int64_t before = engine::Time::frameCount();
  ASSERT_TRUE(testsupport::RunFramesUntil([] { return DownloaderIdle(); }));
  EXPECT_GT(engine::Time::frameCount(), before + 10);
  // One try and three retries, each ended by the time-out.
  EXPECT_EQ(server.Requests("/remote_config/conf/normal.conf"), 4);
  EXPECT_TRUE(Ad().GetAllAds().empty());
  EXPECT_FALSE(Ad().InterstitialReady(true));
  EXPECT_EQ(Ad().GetInterstitial(true), nullptr);
}

TEST_F(PromoTest, NoAddressAnywhereFetchesNothing) {
  Ad().Init("", "", "");
  Frames(10);
  EXPECT_EQ(server.Total(), 0);
  EXPECT_EQ(CountLogged("SelfAd no campaign file address set"), 1);
}

TEST_F(PromoTest, TheAddressPreferenceIsTheDefaultAndItsHostServesThePictures) {
  QovPlayerPrefs::SetString(Qov::SelfAd::ConfUrlKey, Conf());
  ServeConf(CampaignFile({"i.png,1,com.b"}, {{"com.b", {"b.png"}}}));
  ServePic("b.png", red);
  ServeIcon("i.png", blue);
  Ad().Init("", "", "");
  ASSERT_TRUE(testsupport::RunFramesUntil([] { return DownloaderIdle() && Ad().Settled(); }));
  Qov::SelfAd::CampaignPtr got;
  EXPECT_TRUE(Ad().TryGetAdCampaign("com.b", true, got));
  EXPECT_EQ(Ad().mIconUrl, IconBase());
  EXPECT_EQ(Ad().mPicUrl, PicBase());
}

}  // namespace
}  // namespace promotest
