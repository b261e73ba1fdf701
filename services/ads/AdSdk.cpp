/*
 * Starts the ad facade and carries its deferred work. Init keeps the canvas and the factory and
 * starts WaitForConfig, which polls until the remote configuration is ready, follows a forced link
 * if there is one and then builds the providers on either the mediation or the plain path. Both
 * paths fill adList, whose order later lookups walk, and set adInited_ before announcing that the
 * items are ready. Provider events return through Sink, which moves them to the next frame, and
 * delays run as sequences on the facade.
 */
#include "services/ads/AdSdk.h"

#include "data/records/RecordsHooks.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Json.h"
#include "framework/core/AdUtils.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/ads/AdConfig.h"

namespace Qov {
namespace {

// The configuration is polled every 0.2 s; the 100th poll (20 s) reports the delay once.
constexpr float kConfigPollSeconds = 0.2f;
constexpr int kConfigPollsBeforeError = 100;

std::string BoolText(bool b) { return b ? "True" : "False"; }

// Percent-escapes undone, as the system expects a plain link.
std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // One pass, left to right, and decoded text is not decoded again: "%2525" becomes "%25". A plus
  // sign stays a plus sign.
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign, so a cut-off "%2" at the end is copied as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        // For "%2F", hi is 2 and lo is 15, giving 47, the slash. Skipping 2 here plus the loop's
        // own step passes all three characters. Invalid digits, as in "%zz", fall through and are
        // copied literally.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

bool AdNeighbours::IsRated() {
  // An installed hook has the final word; the saved record is read only without one.
  if (isRated) return isRated();
  const std::string text = QovPlayerPrefs::GetString("RateCtrlSaveDate", "");
  // Not asked yet: not rated.
  if (text.empty()) return false;
  std::string error;
  const std::optional<engine::OrderedJson> record = engine::JsonParse(text, &error);
  // Text that does not parse, or is not an object, counts as not rated. So does an isRated field
  // that is missing or not a true boolean, such as the number 1.
  if (!record || !record->is_object()) return false;
  const auto it = record->find("isRated");
  return it != record->end() && it->is_boolean() && it->get<bool>();
}

bool AdNeighbours::IsPackageInstalled(const std::string& packageName) {
  // The app's own package is answered before the hook is asked, so no neighbour can report it as
  // missing.
  if (packageName == engine::Platform::PackageId()) return true;
  return isPackageInstalled ? isPackageInstalled(packageName) : false;
}

// Drops the neighbours' hooks on a world reset, so the built-in answers apply until they are
// installed again.
void AdNeighbours::Reset() {
  isRated = nullptr;
  isPackageInstalled = nullptr;
  readyCampaign = nullptr;
  nextInterstitialCampaign = nullptr;
}

void AdSdk::Debug(const std::string& text) const { QovLog::Debug(TAG, "[3060] " + text); }

void AdSdk::Awake() {
  // The static makes the hook register once per process, however often a facade awakes. The hook
  // touches only static state, so it does not depend on a living facade.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
                                {
                                  // Providers may queue from any thread, so the queue and its
                                  // empty flag are changed together under the lock, which is
                                  // released before the other settings are restored.
                                  std::lock_guard<std::mutex> lock(adEventsQueueLock);
                                  adEventsQueue.clear();
                                  adEventsQueueEmpty.store(true);
                                }
                                BANNER_POSITION = AdBannerPosition::Bottom;
                                REMOTECONFIG_MODE = RemoteMode::Engine;
                                AdNeighbours::Reset();
                              }),
                              true);
  (void)hooked;
  // Done on each Awake, outside the static, because OnDestroy takes these hooks away.
  InstallRecordHooks();
}

void AdSdk::InstallRecordHooks() {
  // The player records sit below the services and offer their videos through these hooks.
  RecordsHooks::IsVideoReady = [] {
    // The facade is looked up on each call, so the hook holds no pointer to it; without a facade
    // no video is ready.
    AdSdk* sdk = AdSdk::Instance();
    return sdk && sdk->IsVideoReady();
  };
  RecordsHooks::ShowRewardedVideo = [](Callback<bool> done) {
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowRewardedVideo(std::move(done));
  };
}

void AdSdk::OnDestroy() {
  RecordsHooks::IsVideoReady = nullptr;
  RecordsHooks::ShowRewardedVideo = nullptr;
  Singleton<AdSdk>::OnDestroy();
}

AdBase::EventSink AdSdk::Sink() {
  // The facade lives for the whole run; the sink finds it again rather than keeping a pointer.
  return [](AdBase* provider, AdBase::AdEvent event) {
    // Held weakly so a waiting event does not keep its provider alive. If the provider has gone by
    // then, or was null from the start, the event is still fired, with a null provider.
    std::weak_ptr<AdBase> weak = provider ? provider->weak_from_this() : std::weak_ptr<AdBase>();
    ExecuteInUpdate([weak, event] {
      std::shared_ptr<AdBase> alive = weak.lock();
      if (AdSdk* sdk = AdSdk::Instance()) sdk->FireEvent(alive.get(), event);
    });
  };
}

void AdSdk::Init(engine::SceneObject* canvas, ProviderFactory factory, bool autoShowBanner) {
  canvasGo = canvas;
  createAdItemCallback = std::move(factory);
  isAutoShowBanner = autoShowBanner;
  // A second Init replaces the canvas, factory and banner setting, moves the existing providers to
  // the new canvas and stops there, so only one start-up sequence ever runs for this facade.
  if (isInited) {
    Debug("AdSdk Already init ads!");
    for (auto& [name, provider] : adList) provider->ChangeParent(canvas);
    return;
  }
  isInited = true;
  pauseDT = engine::WallClock::Monotonic();
  StartSequence(WaitForConfig());
}

engine::Sequence AdSdk::WaitForConfig() {
  int polls = 0;
  // There is no time limit: past this loop the configuration is known to exist, which is why the
  // steps below use it without a null check.
  while (!AdConfig::Instance() || !AdConfig::Instance()->ready) {
    co_await engine::WaitSeconds(kConfigPollSeconds);
    ++polls;
    // Equality rather than "at least" makes the report go out once; polling carries on afterwards.
    if (polls == kConfigPollsBeforeError) AdSdkMessages::BroadcastAdError(AdSdkError::fetch_remoteconfig_error);
  }
  QovLog::IntegrationLog("Init...AdSdk...");
  // Comes before the version check, so a version that skips ads is still redirected.
  ForcedRedirect();
  AdConfig* config = AdConfig::Instance();
  const std::string version = engine::Platform::Version();
  // A skipped version creates no providers, and adInited_ stays false.
  if (config->skip_version == version) {
    Debug("Application.version: " + version + ", con version: " + config->skip_version);
    co_return;
  }
  if (config->IsMediationOpen()) {
    QovLog::IntegrationLog("Init...AdSdk, DoInitMediationAds");
    DoInitMediationAds();
  } else {
    QovLog::IntegrationLog("Init...AdSdk, DoInitAds");
    DoInitAds();
  }
}

void AdSdk::ForcedRedirect() {
  AdConfig* config = AdConfig::Instance();
  if (config->force_redirect != 1 || config->redirect_url.empty()) return;
  // A link that is not an http(s) address is left alone: the system opener refuses it anyway.
  const std::string id = AdUtils::GetUrlParameter(config->redirect_url, "id");
  // For a link with "id=com.some.app", nothing opens if that package is installed, and the app's
  // own package always counts as installed. A link without an id is opened on every start.
  if (!id.empty() && AdNeighbours::IsPackageInstalled(id)) return;
  engine::Platform::OpenURL(Unescape(config->redirect_url));
}

void AdSdk::ParseRecommendOpt() {
  const OptGroup opts = AdConfig::Instance()->GetOpts("recommend_ads");
  const int exe = AdConfig::GetOptAsInt(opts, "exe", 0);
  const std::string ids = AdConfig::GetOptAsString(opts, "ids", "");
  // Both a positive exe and a non-empty list are needed.
  if (exe <= 0 || ids.empty()) return;
  const std::vector<std::string_view> pieces = AdUtils::SplitKeepingEmpty(ids, '/');
  // The pieces are views into the local ids, so each is stored as its own string. Empty pieces are
  // kept: "a//b" adds three entries.
  for (std::string_view piece : pieces) recommendAds.emplace_back(piece);
  Debug("ParseRecommendOpt recommendAds: " + std::to_string(recommendAds.size()) + ", ids_str: " + ids +
        ", ids: " + std::to_string(pieces.size()));
}

void AdSdk::DoInitAds() {
  if (!createAdItemCallback) {
    QovLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
    return;
  }
  for (const std::string& name : AdConfig::Instance()->providers) {
    ProviderPtr provider = createAdItemCallback(name);
    if (!provider) continue;
    if (name == "own") {
      ParseRecommendOpt();
      selfAdWrapper = std::dynamic_pointer_cast<AdSelfBase>(provider);
      showSelfAd = true;
    }
    // A mediation service only starts on the mediation path.
    if (provider->IsMediationClass()) continue;
    // Set before Init, so the provider knows its banner position from the start.
    provider->SetBannerPosition(BANNER_POSITION);
    provider->Init(canvasGo.Get(), Sink());
    adList.emplace_back(name, provider);
  }
  adInited_ = true;
  engine::Messenger::Broadcast(AdSdkMessages::MESSAGE_ADSDK_ADITEMS_READY);
  QovLog::IntegrationLog("Init...AdSdk, AdItems Ready. count:" + std::to_string(adList.size()));
  // On this path the first requests go out at once, to each provider just started.
  StartReqAds();
}

// Lists providers in configured order but starts the mediation services last. With "a", "maxm",
// "own", where only "maxm" is a mediation class, adList keeps that order while Init runs for "a",
// "own" and then "maxm".
void AdSdk::DoInitMediationAds() {
  if (!createAdItemCallback) {
    QovLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
    return;
  }
  std::vector<std::pair<std::string, ProviderPtr>> mediations, others;
  for (const std::string& name : AdConfig::Instance()->mediation_providers) {
    ProviderPtr provider = createAdItemCallback(name);
    if (name == "own") {
      ParseRecommendOpt();
      selfAdWrapper = std::dynamic_pointer_cast<AdSelfBase>(provider);
      showSelfAd = true;
    }
    if (!provider) continue;
    (provider->IsMediationClass() ? mediations : others).emplace_back(name, provider);
    provider->SetBannerPosition(BANNER_POSITION);
    adList.emplace_back(name, provider);
  }
  for (auto& [name, provider] : others) {
    Debug("DoInitMediationAds waterfall adList : " + name);
    provider->Init(canvasGo.Get(), Sink());
  }
  for (auto& [name, provider] : mediations) {
    Debug("DoInitMediationAds mediation adList : " + name);
    provider->Init(canvasGo.Get(), Sink());
  }
  // Unlike DoInitAds, no ads are requested here; a mediation service such as AdMaxM starts on its
  // own time and reports it with mediation_inited.
  adInited_ = true;
  QovLog::IntegrationLog("Init...AdSdk, AdItems Ready. mediation count:" + std::to_string(mediations.size()));
  engine::Messenger::Broadcast(AdSdkMessages::MESSAGE_ADSDK_ADITEMS_READY);
}

void AdSdk::StartReqAds() {
  for (auto& [name, provider] : adList) {
    // Muting comes before the requests. Without a callback the sound is left as it is.
    if (adIsMuteCallback && adIsMuteCallback()) provider->SetMute();
    provider->RequestBanner();
    provider->RequestInterstitial();
    provider->RequestVideo();
    provider->RequestRVInti();
  }
  isRequestAd = true;
}

// Returns the first provider of that name, or null. The pointer is not owning and is valid only
// while adList holds the provider.
AdBase* AdSdk::FindProvider(const std::string& name) const {
  for (const auto& [n, provider] : adList)
    if (n == name) return provider.get();
  return nullptr;
}

engine::Sequence AdSdk::Delay(float seconds, Action callback) {
  // Zero and negative delays still wait one frame, so the callback never runs inside the caller's
  // own call. The callback is taken by value because the sequence outlives that call.
  if (seconds > 0) co_await engine::WaitSeconds(seconds);
  else co_await engine::WaitFrame();
  if (callback) callback();
}

void AdSdk::DelayCallback(float seconds, Action callback) { StartSequence(Delay(seconds, std::move(callback))); }

void AdSdk::SetOrientation(bool landscape, bool hideBanner, bool forceRequest, float delaySeconds) {
  isLandscape = landscape;
  Debug("SetOrientation isLandscape:" + BoolText(landscape) + ",force:" + BoolText(forceRequest) +
        "hideBanner:" + BoolText(hideBanner));
  if (hideBanner) {
    isShowBanner = false;
    HideCurrentBanner();
  }
  // Before the providers exist there is nothing to ask, so an early forced request is dropped
  // rather than kept for later.
  if (forceRequest && adInited_) {
    // The facade may be destroyed during the delay; the Ref is tested before the requests are
    // made.
    engine::Ref<AdSdk> self(this);
    DelayCallback(delaySeconds, [self] {
      if (self) self->StartReqAds();
    });
  }
}

void AdSdk::SetAdItemActive(const std::string& name, bool active) {
  if (AdBase* provider = FindProvider(name)) provider->SetActive(active);
}

void AdSdk::SetMute() {
  for (auto& [name, provider] : adList) provider->SetMute();
}

}  // namespace Qov
