#pragma once
// The provider "maxm": banners, interstitials and rewarded videos through the ad-mediation SDK.
//
//   factory: name == "maxm" ? std::make_shared<Qov::AdMaxM>() : nullptr
//
// The SDK may call back from any thread. Each callback is handed to the facade's queue and
// handled on the main thread, so counters, delayed requests and the events it raises never run
// on the SDK's thread.
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/AdBase.h"

namespace Qov {

class AdAPSM;

class AdMaxM : public AdBase {
  ENGINE_STATIC_TYPE_NAME("Qov.AdMaxM")

  static constexpr std::string_view Msg_AdAdMax_OnPaidEvent = "Msg_AdAdMax_OnPaidEvent";

  bool getReward = false;
  std::shared_ptr<AdAPSM> adAps;

  std::string ToString() const override { return "maxm"; }
  void OnInit() override;
  void OnRequestBanner() override;
  void OnRequestInterstitial() override;
  void OnRequestVideo() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsBannerLoaded() const override { return bannerLoaded; }
  bool IsInterstitalLoaded() const override;
  bool IsVideoLoaded() const override;
  void SetMute() override;
  bool IsMediationClass() const override { return true; }

  void InitAps() {}
  bool IsApsInited() const { return false; }

 private:
 public:
  // The SDK has started (main thread).
  void OnSdkInitialized(bool consentApplies, const std::string& consentStateName);

 private:
  void SubscribeAdCallbacks();
  void RetryInterstitial();
  void RetryVideo();
  void RequestLater(float seconds, void (AdBase::*request)());
};

// A header-bidding partner of the same family; nothing in the game creates it.
class AdAPSM {
  ENGINE_STATIC_TYPE_NAME("Qov.AdAPSM")

  bool isFirstInterstitialRequest = true;
  bool isFirstVideoInterstitialRequest = true;
  bool isFirstRewardedVideoRequest = true;
  bool on = false;
  bool fvOn = false;
  std::string appKey;
  std::string bannerId;
  std::string intiId;
  std::string intiVideoId;
  std::string rewardVideoId;

  static std::shared_ptr<AdAPSM> Create();
  void Init();
  bool IsIntiVideoOn() const { return fvOn; }
  bool IsInited() const { return false; }
  // Bidding requests are not made: none of these calls back.
  void DisposeBannerAd() {}
  void RequestBannerIronSrc() {}
  void ReLoadBannerIronSrc() {}
  void RequestIntiIronSrc() {}
  void RequestIntiVideoIronSrc() {}
  void RequestRewardedVideoIronSrc() {}
  void RequestBannerAdMax() {}
  void RequestIntiAdMax() {}
  void RequestIntiVideoAdMax() {}
  void RequestRewardVideoAdMax() {}
};

}  // namespace Qov
