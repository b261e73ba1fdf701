#pragma once
// The full-screen cross-promotion window: one campaign picture, a close button, and a tap on the
// picture opens the campaign's link. The "own" provider makes it from its template.
//
//   window->SetAd(campaign, "Interstitial");  window->Show(true);  window->ShowAdInterstitial(onClosed);
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/QovFloatDialog.h"
#include "services/promo/SelfAdCampaign.h"

class SelfAdInterstitial : public QovFloatDialog {
  ENGINE_TYPE_NAME("SelfAdInterstitial")

  static constexpr const char* kTemplate = "Prefabs/QovAdsWindow";

  engine::Ref<engine::RectTransform> boxRectTrans;
  engine::Ref<engine::RawImage> uiAdImage;
  engine::Ref<engine::Button> uiCloseBtn;
  engine::Ref<engine::Button> uiAdImageBtn;
  bool isPortrait = true;
  std::shared_ptr<Qov::SelfAdCampaign> adUnit;
  std::string tracking;

  void Start() override;
  void SetAd(std::shared_ptr<Qov::SelfAdCampaign> campaign, std::string trackingText);
  void BeforeShow() override;
  void ShowAdInterstitial(Callback<> callback);
  void OnAdClick();

 private:
  bool clicked_ = false;  // one close or one tap per window
};
