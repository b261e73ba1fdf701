/*
 * Fetches the campaign file, turns it into campaigns and answers which of them can be shown. Init
 * settles the addresses and starts the download, whose callback runs ReadCampaigns as a sequence
 * spread over fixed steps. Icons are read before apps, because BuildCampaign takes an app's icons
 * from the groups filled by then. Campaigns join selfAdUnitList one at a time, so the queries can
 * already find some before settled_ is set. Awake connects the ad facade to those queries.
 */
#include "services/promo/SelfAd.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "framework/core/AdUtils.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "services/ads/AdSdk.h"

namespace Qov {
namespace {

constexpr int kConfRetries = 3;

std::string BoolText(bool b) { return b ? "True" : "False"; }

// "name,priority[,bundle id]": pieces are not trimmed. A priority that is not a whole number
// reads as 1 with a warning rather than ending the file there.
struct Entry {
  std::string file;
  int32_t priority = 1;
  std::string bundle;
};

Entry SplitEntry(std::string_view text) {
  const std::vector<std::string_view> pieces = AdUtils::SplitKeepingEmpty(text, ',');
  Entry e;
  if (!pieces.empty()) e.file = std::string(pieces[0]);
  if (pieces.size() > 1) {
    // Parsing twice with different fallbacks tells a bad number from a real one: "abc" gives 0 and
    // 1, which differ, so the priority stays 1, while "5" gives 5 both times. An entry without a
    // second piece keeps 1 with no warning.
    const int a = Utils::ParserInt(pieces[1], 0), b = Utils::ParserInt(pieces[1], 1);
    if (a == b) {
      e.priority = a;
    } else {
      QovLog::Warning("SelfAd bad priority in \"" + std::string(text) + "\", read as 1");
    }
  }
  if (pieces.size() > 2) e.bundle = std::string(pieces[2]);
  return e;
}

// A file name from the campaign file is appended to a folder address, so it must name a file in
// that folder and nothing else.
bool SafeFile(const Entry& e, std::string_view text) {
  if (engine::Files::IsSafeName(e.file)) return true;
  QovLog::Warning("SelfAd entry skipped, bad file name: \"" + std::string(text) + "\"");
  return false;
}

// "http://host:port" of an address; empty when it has none.
std::string Origin(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const size_t path = url.find('/', scheme + 3);
  return url.substr(0, path);
}

// The host comes from the stored preference, not from the address passed to Init. Without a usable
// preference the folder is empty too.
std::string FolderOnConfHost(std::string_view folder) {
  const std::string origin = Origin(SelfAd::DefaultConfUrl());
  return origin.empty() ? std::string() : origin + std::string(folder);
}

}  // namespace

std::string SelfAd::DefaultConfUrl() { return QovPlayerPrefs::GetString(ConfUrlKey); }
std::string SelfAd::DefaultIconUrl() { return FolderOnConfHost(icon_path); }
std::string SelfAd::DefaultPicUrl() { return FolderOnConfHost(pic_path); }

// The hooks capture nothing and look up the instance on each call, so they answer null while there
// is no SelfAd.
void SelfAd::Awake() {
  // The ad facade asks the store for campaigns through its neighbour hooks.
  AdNeighbours::readyCampaign = [](const std::string& id, bool portrait) -> CampaignPtr {
    CampaignPtr campaign;
    SelfAd* self = SelfAd::Instance();
    return self && self->TryGetAdCampaign(id, portrait, campaign) ? campaign : nullptr;
  };
  AdNeighbours::nextInterstitialCampaign = [](bool portrait) -> CampaignPtr {
    SelfAd* self = SelfAd::Instance();
    return self ? self->GetInterstitial(portrait) : nullptr;
  };
}

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
  if (isInit) return;
  // Set before the address check, so later calls do nothing even when this one finds no address.
  isInit = true;
  mConfUrl = confUrl.empty() ? DefaultConfUrl() : confUrl;
  mIconUrl = iconUrl.empty() ? DefaultIconUrl() : iconUrl;
  mPicUrl = picUrl.empty() ? DefaultPicUrl() : picUrl;
  if (mConfUrl.empty()) {
    engine::Log::Write("SelfAd no campaign file address set: no campaign fetched");
    return;
  }
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader) return;
  // The download can end after this object is gone, so the callback goes through a Ref and checks
  // it.
  engine::Ref<SelfAd> self(this);
  downloader->DownloadContent(
      mConfUrl, 0, kConfRetries,
      [self](std::string content) {
        SelfAd* ad = self.Get();
        if (!ad) return;
        QovLog::Debug("AdSdk selfad DownloadContent content: " + content);
        ad->StartSequence(ad->ReadCampaigns(std::move(content)), engine::SequencePhase::FixedUpdate);
      },
      this);
}

// The text is taken by value because the sequence is suspended between entries and must own what
// it reads. Each way out sets settled_, also for empty or unreadable text, so a caller waiting on
// Settled is released.
engine::Sequence SelfAd::ReadCampaigns(std::string content) {
  if (content.empty()) {
    settled_ = true;
    co_return;
  }
  std::string error;
  std::optional<JsonSelfAd> file = engine::JsonFromText<JsonSelfAd>(content, &error);
  if (!file) {
    QovLog::Debug("SelfAd FromJson ex : " + error + " ,content : " + content);
    settled_ = true;
    co_return;
  }
  const std::string own = engine::Platform::PackageId();
  for (const std::string& text : file->icon) {
    const Entry e = SplitEntry(text);
    // Icons of the running game are dropped, so that it does not promote itself; the app loop does
    // the same by id.
    if (e.bundle == own || !SafeFile(e, text)) continue;
    // The address is plain concatenation, so a folder address must end in a slash, as the default
    // ones do.
    auto asset = std::make_shared<SelfAdAsset>(e.bundle, mIconUrl + e.file, e.priority);
    QovLog::Debug("SelfAd OnFetchConfig " + asset->ToString());
    asset->FetchPicture(this);
    iconGroups_[e.bundle].push_back(asset);
    // A cached picture is read and decoded inside FetchPicture, so waiting a step after each icon
    // keeps that work from piling up in one step.
    co_await engine::WaitFixedStep();
  }
  for (const JsonSelfAdJsonApp& app : file->app) {
    if (app.id == own) continue;
    // The campaign is complete before it enters the list, so a query made between two steps does
    // not meet a half-filled one.
    selfAdUnitList.push_back(BuildCampaign(app));
    co_await engine::WaitFixedStep();
  }
  settled_ = true;
}

SelfAd::CampaignPtr SelfAd::BuildCampaign(const JsonSelfAdJsonApp& app) {
  auto campaign = std::make_shared<SelfAdCampaign>();
  campaign->id = app.id;
  campaign->url = app.url;
  campaign->priority = app.priority;
  campaign->title = app.title;
  campaign->desc = app.desc;
  campaign->reward = app.reward;
  campaign->packageInstalled = AdNeighbours::IsPackageInstalled(app.id);
  // This copies the list but shares the assets: an icon that finishes downloading later still
  // counts for the campaign, and the campaign can reorder its own list without touching the group.
  if (auto it = iconGroups_.find(app.id); it != iconGroups_.end()) campaign->assetsIcon = it->second;
  // The installed state is read once, here. An installed app stays in the list without portrait
  // pictures, and its loaded checks stay false.
  if (campaign->packageInstalled) return campaign;
  for (const std::string& text : app.portrait_pic) {
    const Entry e = SplitEntry(text);
    if (!SafeFile(e, text)) continue;
    auto asset = std::make_shared<SelfAdAsset>(app.id, mPicUrl + e.file, e.priority);
    asset->FetchPicture(this);
    campaign->assetsPortrait.push_back(asset);
  }
  return campaign;
}

SelfAd::CampaignPtr SelfAd::GetInterstitial(bool isPortrait) {
  for (size_t i = 0; i < selfAdUnitList.size(); ++i) {
    // This copy keeps the campaign alive between erase and push_back. With A, B, C in the list and
    // only B and C ready, the call returns B and leaves A, C, B; the next one returns C.
    CampaignPtr campaign = selfAdUnitList[i];
    QovLog::Debug("Campaign debug: " + std::string(SelfAdCampaign::StaticTypeName()));
    if (!campaign || !campaign->IsInterstitialLoaded(isPortrait)) continue;
    selfAdUnitList.erase(selfAdUnitList.begin() + static_cast<std::ptrdiff_t>(i));
    selfAdUnitList.push_back(campaign);
    return campaign;
  }
  return nullptr;
}

// Needs both an icon and a picture for the orientation, and looks only at the first campaign with
// that id. The rotation is not changed, and the output argument is left alone when the result is
// false.
bool SelfAd::TryGetAdCampaign(const std::string& id, bool isPortrait, CampaignPtr& campaign) {
  CampaignPtr found;
  for (const CampaignPtr& c : selfAdUnitList) {
    if (c && c->id == id) {
      found = c;
      break;
    }
  }
  if (!found || found->packageInstalled || !found->IsIconLoaded() || !found->IsInterstitialLoaded(isPortrait)) {
    QovLog::Debug("TryGetAdCampaign id: " + id + " not found!");
    return false;
  }
  QovLog::Debug("TryGetAdCampaign id: " + id + ", IsIconLoaded: " + BoolText(found->IsIconLoaded()) +
                ", IsInterstitialLoaded: " + BoolText(found->IsInterstitialLoaded(isPortrait)) +
                ", isPortrait: " + BoolText(isPortrait));
  campaign = found;
  return true;
}

bool SelfAd::InterstitialReady(bool isPortrait) {
  // The answer is remembered per orientation once it is true, which saves the scan on later calls.
  // This relies on campaigns staying in the list: GetInterstitial moves them but does not drop
  // them.
  bool& flag = isPortrait ? isPortraitReady : isLandscapeReady;
  if (flag) return true;
  for (const CampaignPtr& c : selfAdUnitList) {
    if (c && c->IsInterstitialLoaded(isPortrait)) {
      flag = true;
      break;
    }
  }
  return flag;
}

}  // namespace Qov
