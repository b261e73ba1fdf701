#pragma once
// The ads world of AdsFixture plus a real HTTP server on 127.0.0.1 that serves a campaign file,
// its icons and pictures, and helpers to build those.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/promo/SelfAd.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/HttpServer.h"

namespace promotest {

using testsupport::Answer;
using testsupport::HttpServer;

// PNG bytes of a w x h picture in one colour.
inline std::string Png(int w, int h, engine::Color color, const std::string& folder) {
  engine::TexturePtr t = engine::Texture::Create(w, h, color);
  const std::string path = folder + "/made.png";
  if (!t || !t->SavePng(path)) return {};
  const auto bytes = engine::Files::ReadBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

struct App {
  std::string id;
  std::vector<std::string> pics;  // "file[,priority]"
  std::string url = "https://store.example/app";
  int priority = 1;
};

// A campaign file: icon entries as given, one app entry per App.
inline std::string CampaignFile(const std::vector<std::string>& icons, const std::vector<App>& apps) {
  engine::OrderedJson j;
  j["icon"] = icons;
  j["app"] = engine::OrderedJson::array();
  for (const App& a : apps) {
    engine::OrderedJson e;
    e["portrait_pic"] = a.pics;
    e["url"] = a.url;
    e["priority"] = a.priority;
    e["id"] = a.id;
    e["title"] = a.id + " title";
    e["desc"] = "";
    e["reward"] = 0;
    j["app"].push_back(e);
  }
  return j.dump();
}

class PromoTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ASSERT_TRUE(server.Ok());
    Qov::AssetDownloader::Instance()->SetRequestOptions(engine::WebOptions{2.0, 0.5, 8 * 1024 * 1024});
    red = Png(60, 100, {0.9f, 0.1f, 0.1f, 1}, folder);
    blue = Png(64, 64, {0.1f, 0.2f, 0.9f, 1}, folder);
    ASSERT_FALSE(red.empty());
    // Only these are installed on this device.
    Qov::AdNeighbours::isPackageInstalled = [this](const std::string& id) {
      return std::find(installed.begin(), installed.end(), id) != installed.end();
    };
  }

  std::string Conf() const { return server.Url("/remote_config/conf/normal.conf"); }
  std::string IconBase() const { return server.Url("/remote_config/icon/"); }
  std::string PicBase() const { return server.Url("/remote_config/pic/"); }
  void ServeConf(const std::string& text) { server.Set("/remote_config/conf/normal.conf", Answer{200, text}); }
  void ServePic(const std::string& name, const std::string& bytes) {
    server.Set("/remote_config/pic/" + name, Answer{200, bytes});
  }
  void ServeIcon(const std::string& name, const std::string& bytes) {
    server.Set("/remote_config/icon/" + name, Answer{200, bytes});
  }
  int PicRequests(const std::string& name) const { return server.Requests("/remote_config/pic/" + name); }

  static Qov::SelfAd& Ad() { return *Qov::SelfAd::Instance(); }
  static bool DownloaderIdle() {
    Qov::AssetDownloader* d = Qov::AssetDownloader::Instance();
    return !d->isRunning && d->taskList.empty();
  }
  // Init with the test server's addresses, then run until the file is read and every picture is in.
  bool Load() {
    Ad().Init(Conf(), IconBase(), PicBase());
    return testsupport::RunFramesUntil([] { return DownloaderIdle() && Ad().Settled(); });
  }
  // A new run: the world and the preferences go, the data folder (and its file cache) stays.
  void Restart() {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    Qov::AssetDownloader::Instance()->SetRequestOptions(engine::WebOptions{2.0, 0.5, 8 * 1024 * 1024});
    Qov::AdNeighbours::isPackageInstalled = [this](const std::string& id) {
      return std::find(installed.begin(), installed.end(), id) != installed.end();
    };
  }

  bool Logged(std::string_view part) const { return CountLogged(part) > 0; }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& c : Ad().GetAllAds()) ids.push_back(c->id);
    return ids;
  }

  HttpServer server;
  std::string red, blue;
  std::vector<std::string> installed;
};

}  // namespace promotest
