#pragma once
// The ad provider "own": shows the maker's cross-promotion campaigns as interstitials. It has no
// banner and loads nothing itself; its interstitial is ready once a campaign picture is.
//
//   factory: name == "own" ? std::make_shared<SelfAdWrapper>() : ...
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "services/ads/AdBase.h"
#include "services/promo/SelfAd.h"
#include "services/promo/SelfAdInterstitial.h"

class SelfAdWrapper : public Qov::AdSelfBase {
  ENGINE_STATIC_TYPE_NAME("SelfAdWrapper")

  // The banner height the picture pop-ups keep free.
  static inline int BANNER_HEIGHT = 100;

  Qov::SelfAd* selfAd = nullptr;
  engine::Ref<engine::SceneObject> canvasGo;
  engine::Ref<SelfAdInterstitial> uiInterstitial;

  std::string ToString() const override { return "own"; }
  void ChangeParent(engine::SceneObject* parent) override;
  void Init(engine::SceneObject* canvas, EventSink sink) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowInterstitial() override;
  bool IsBannerLoaded() const override { return false; }
  bool IsInterstitalLoaded() const override;
  void ShowInterstitial(const std::shared_ptr<Qov::SelfAdCampaign>& campaign, const std::string& tracking) override;

  engine::SceneObject* GetCanvasGo() const { return canvasGo.Get(); }

 private:
  void FindInterstitial();
};
