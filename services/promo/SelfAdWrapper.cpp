/*
 * Connects the ad provider interface to the campaign store and the interstitial window. Init
 * passes the configured addresses to SelfAd, which does the fetching. Showing takes the next ready
 * campaign from the rotation, finds or creates the window under the current canvas and reports
 * interstitial_closed once the window's close callback runs. Both show paths ask OwnAdsAllowed
 * first.
 */
#include "services/promo/SelfAdWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"

namespace {

// Without an AdSdk instance the answer is no, the same as when it switches own ads off.
bool OwnAdsAllowed() {
  Qov::AdSdk* sdk = Qov::AdSdk::Instance();
  if (sdk && sdk->IsShowSelfAd()) return true;
  QovLog::Debug("AdSdk.Instance.IsShowSelfAd() : False");
  return false;
}

}  // namespace

void SelfAdWrapper::Init(engine::SceneObject* canvas, EventSink sink) {
  AdBase::Init(canvas, std::move(sink));
  Qov::AdConfig* config = Qov::AdConfig::Instance();
  // A missing config gives an empty group, and an option that is not set reads as an empty text,
  // which SelfAd::Init replaces with its default.
  const Qov::OptGroup opts = config ? config->GetOpts("own_opts") : Qov::OptGroup();
  const std::string confUrl = Qov::AdConfig::GetOptAsString(opts, "conf", "");
  const std::string iconUrl = Qov::AdConfig::GetOptAsString(opts, "icon_url", "");
  const std::string picUrl = Qov::AdConfig::GetOptAsString(opts, "pic_url", "");
  canvasGo = canvas;
  FindInterstitial();
  engine::Log::Write("AdSdk selfad wrapper Init confUrl: " + confUrl);
  engine::Log::Write("AdSdk selfad wrapper Init iconUrl: " + iconUrl);
  engine::Log::Write("AdSdk selfad wrapper Init picUrl: " + picUrl);
  selfAd = Qov::SelfAd::Instance();
  // SelfAd accepts only its first Init, so initialising another provider does not fetch the
  // campaigns again.
  if (selfAd) selfAd->Init(confUrl, iconUrl, picUrl);
}

void SelfAdWrapper::ChangeParent(engine::SceneObject* parent) {
  AdBase::ChangeParent(parent);
  canvasGo = parent;
  // The window is looked up again because the one held so far may belong to the previous canvas.
  FindInterstitial();
}

void SelfAdWrapper::FindInterstitial() {
  engine::SceneObject* canvas = canvasGo.Get();
  // Null when the canvas is gone or holds no such window; ShowInterstitial then creates one.
  uiInterstitial = canvas ? canvas->GetComponentInChildren<SelfAdInterstitial>(true) : nullptr;
}

bool SelfAdWrapper::IsInterstitalLoaded() const {
  // Campaigns have portrait pictures only, so portrait readiness stands for both orientations.
  Qov::SelfAd* ad = Qov::SelfAd::Instance();
  return ad && ad->InterstitialReady(true);
}

void SelfAdWrapper::ShowInterstitial() {
  QovLog::Debug("SelfAdWrapper ShowInterstitial");
  if (!OwnAdsAllowed()) return;
  Qov::SelfAd* ad = Qov::SelfAd::Instance();
  if (!ad) return;
  if (auto campaign = ad->GetInterstitial(engine::Platform::IsPortrait())) ShowInterstitial(campaign, "Interstitial");
}

void SelfAdWrapper::ShowInterstitial(const std::shared_ptr<Qov::SelfAdCampaign>& campaign,
                                     const std::string& tracking) {
  // Checked here as well, because this overload can be called directly with a campaign chosen
  // elsewhere.
  if (!OwnAdsAllowed()) return;
  if (!uiInterstitial) {
    QovLog::Debug("uiInterstitial == null create one!");
    engine::SceneObject* canvas = canvasGo.Get();
    // The new window is kept in the Ref, so a later call uses it again as long as it exists.
    uiInterstitial = SelfAdInterstitial::Create<SelfAdInterstitial>(canvas ? &canvas->transform() : nullptr,
                                                                    SelfAdInterstitial::kTemplate);
  }
  SelfAdInterstitial* window = uiInterstitial.Get();
  if (!window) return;
  if (!campaign) {
    engine::Log::Write("adUnit == null!!!!");
    return;
  }
  // The order matters: ShowAdInterstitial reads the campaign stored by SetAd, and it is reached
  // only if the window is still alive after Show.
  window->SetAd(campaign, tracking);
  window->Show(true);
  if (!window->IsAlive()) return;
  // A weak pointer keeps the open window from prolonging the provider's life; if the provider is
  // gone by the time it closes, no event is sent.
  std::weak_ptr<Qov::AdBase> weak = weak_from_this();
  window->ShowAdInterstitial([weak] {
    if (auto self = weak.lock()) self->SafeCallback(AdEvent::interstitial_closed);
  });
}
