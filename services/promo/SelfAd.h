#pragma once
// The cross-promotion campaigns: the campaign file is fetched once per run, every icon and
// portrait picture goes into the file cache, and the campaigns wait in a rotation list for the
// interstitial, the quit dialog and the gift icon.
//
//   Qov::SelfAd::Instance()->Init(confUrl, iconUrl, picUrl);   // empty texts take the defaults
//   if (auto campaign = Qov::SelfAd::Instance()->GetInterstitial(true)) ...
//
// The default campaign file is the text preference "SelfAdConfUrl" (empty: nothing is fetched);
// the default icon and picture folders lie on the same host.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"
#include "services/promo/SelfAdCampaign.h"

namespace Qov {

struct JsonSelfAdJsonApp {
  std::vector<std::string> portrait_pic;
  std::string url;
  int32_t priority = 0;
  std::string id;
  std::string title;
  std::string desc;
  int32_t reward = 0;
};
ENGINE_JSON_RECORD(JsonSelfAdJsonApp, portrait_pic, url, priority, id, title, desc, reward)

struct JsonSelfAd {
  std::vector<std::string> icon;
  std::vector<JsonSelfAdJsonApp> app;
};
ENGINE_JSON_RECORD(JsonSelfAd, icon, app)

class SelfAd : public Singleton<SelfAd> {
  ENGINE_TYPE_NAME("Qov.SelfAd")

  using CampaignPtr = std::shared_ptr<SelfAdCampaign>;

  static constexpr std::string_view ConfUrlKey = "SelfAdConfUrl";
  static constexpr std::string_view conf_path = "/remote_config/conf/normal.conf";
  static constexpr std::string_view icon_path = "/remote_config/icon/";
  static constexpr std::string_view pic_path = "/remote_config/pic/";

  std::vector<CampaignPtr> selfAdUnitList;
  bool isInit = false;
  bool isPortraitReady = false;
  bool isLandscapeReady = false;
  std::string mConfUrl;
  std::string mIconUrl;
  std::string mPicUrl;

  // Once per run.
  void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
  // The next campaign whose picture for that orientation is ready, moved to the end of the rotation.
  CampaignPtr GetInterstitial(bool isPortrait);
  bool TryGetAdCampaign(const std::string& id, bool isPortrait, CampaignPtr& campaign);
  bool InterstitialReady(bool isPortrait);
  std::vector<CampaignPtr> GetAllAds() const { return selfAdUnitList; }

  // The defaults from the preference: the campaign file and the two folders on its host.
  static std::string DefaultConfUrl();
  static std::string DefaultIconUrl();
  static std::string DefaultPicUrl();

  // True once the campaign file has been read through, whatever it held.
  bool Settled() const { return settled_; }

  void Awake() override;

 private:
  engine::Sequence ReadCampaigns(std::string content);
  CampaignPtr BuildCampaign(const JsonSelfAdJsonApp& app);
  std::map<std::string, std::vector<std::shared_ptr<SelfAdAsset>>> iconGroups_;
  bool settled_ = false;
};

}  // namespace Qov
