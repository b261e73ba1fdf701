/*
 * Builds the full-screen campaign window in code, registers it as a template and handles its taps.
 * SetAd must come before ShowAdInterstitial, which takes a picture path from the campaign and
 * loads it in a sequence. The close button and the picture share clicked_, so whichever is tapped
 * first decides how the window ends.
 */
#include "services/promo/SelfAdInterstitial.h"

#include "engine/core/Templates.h"
#include "framework/core/QovLog.h"
#include "framework/ui/UIUtils.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/promo/PromoLayout.h"
#include "services/promo/QovSelfAdUtils.h"
#include "services/promo/SelfAdWrapper.h"

namespace {

using namespace promo_layout;

engine::SceneObject* BuildQovAdsWindow() {
  engine::RectTransform* root = NewStretched("QovAdsWindow", nullptr);
  AddShade(root, 0.85f);
  auto* window = root->gameObject()->AddComponent<SelfAdInterstitial>();
  engine::RectTransform* box = NewStretched("Box", root);
  window->boxRectTrans = box;
  engine::RawImage* picture = NewPicture("AdImage", box);
  window->uiAdImage = picture;
  window->uiAdImageBtn = picture->gameObject()->AddComponent<engine::Button>();
  engine::RectTransform* closeAnchor = NewRect("CloseAnchor", box);
  // Both anchors at {1, 1} pin this to the top right corner, so the button's negative offsets move
  // it into the box.
  closeAnchor->SetAnchors({1, 1}, {1, 1});
  window->uiCloseBtn = NewButton("CloseBtn", closeAnchor, "X", {90, 90}, {-70, -70}, {0.2f, 0.2f, 0.25f, 0.9f});
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(SelfAdInterstitial::kTemplate, BuildQovAdsWindow);

}  // namespace

void SelfAdInterstitial::Start() {
  QovFloatDialog::Start();
  // The listeners hold a Ref, so a click that arrives after the window is gone finds null and does
  // nothing.
  engine::Ref<SelfAdInterstitial> self(this);
  if (engine::Button* close = uiCloseBtn.Get())
    close->onClick().AddListener([self] {
      SelfAdInterstitial* w = self.Get();
      if (!w || w->clicked_) return;
      w->clicked_ = true;
      w->Close(true);
    });
  if (engine::Button* picture = uiAdImageBtn.Get())
    picture->onClick().AddListener([self] {
      if (SelfAdInterstitial* w = self.Get()) w->OnAdClick();
    });
}

void SelfAdInterstitial::SetAd(std::shared_ptr<Qov::SelfAdCampaign> campaign, std::string trackingText) {
  adUnit = std::move(campaign);
  tracking = std::move(trackingText);
}

void SelfAdInterstitial::BeforeShow() {
  KeepClearOfBanner(boxRectTrans.Get(), Qov::AdSdk::BANNER_POSITION, SelfAdWrapper::BANNER_HEIGHT);
}

void SelfAdInterstitial::ShowAdInterstitial(Callback<> callback) {
  // An empty callback leaves one that was set earlier in place.
  if (callback) afterCloseCallback = std::move(callback);
  engine::RawImage* picture = uiAdImage.Get();
  // Hidden until the texture is set. The tap button sits on the same object, so the link cannot be
  // tapped before there is a picture to see.
  if (picture) picture->gameObject()->SetActive(false);
  if (!adUnit || !picture) return;
  engine::Ref<engine::RawImage> shown(picture);
  StartSequence(Qov::UIUtils::SetTexture(picture, adUnit->GetInterstitial(isPortrait), [shown] {
    if (engine::RawImage* p = shown.Get()) p->gameObject()->SetActive(true);
  }));
}

void SelfAdInterstitial::OnAdClick() {
  if (!adUnit || clicked_) return;
  // Set before the event and the link, so a second tap neither reports nor opens the campaign
  // again.
  clicked_ = true;
  if (Qov::AnalyticsManager* analytics = Qov::AnalyticsManager::Instance())
    analytics->OnAdRecommendEvent("AD_RECOMMEND_INTERSTITIAL", adUnit->id);
  QovLog::Debug("OnAdClick : " + adUnit->url);
  // The result is not used: the window closes whether or not the link was opened.
  QovSelfAdUtils::OpenAd(adUnit);
  Close(true);
}
