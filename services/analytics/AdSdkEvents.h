#pragma once
// What the analytics side needs of the ad facade until the ad services exist in full: the
// provider base with its event codes, the facade's error codes and the two broadcaster messages
// that carry them. The ad services extend AdBase here rather than declare a second one.
//
// Listeners take exactly (Qov::AdBase*, Qov::AdBase::AdEvent) and (Qov::AdSdkError), so a
// sender passes the base pointer; the Broadcast helpers below do that.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace Qov {

class AdBase {
  ENGINE_STATIC_TYPE_NAME("Qov.AdBase")

  static constexpr std::string_view TAG = "[Qov.AdBase]";

  enum class AdEvent : int32_t {
    banner_request = 0,
    banner_loaded = 1,
    banner_failed = 2,
    banner_click = 3,
    banner_show = 4,
    interstitial_request = 5,
    interstitial_loaded = 6,
    interstitial_failed = 7,
    interstitial_opened = 8,
    interstitial_click = 9,
    interstitial_closed = 10,
    interstitial_show_success = 11,
    interstitial_show_failed = 12,
    rewardvideo_request = 13,
    rewardvideo_loaded = 14,
    rewardvideo_failed = 15,
    rewardvideo_click = 16,
    rewardvideo_opened = 17,
    rewardvideo_finished = 18,
    rewardvideo_show_failed = 19,
    rewardvideo_closed = 20,
    rvinterstitial_request = 21,
    rvinterstitial_loaded = 22,
    rvinterstitial_failed = 23,
    rvinterstitial_click = 24,
    rvinterstitial_opened = 25,
    rvinterstitial_show_failed = 26,
    rvinterstitial_finished = 27,
    rvinterstitial_closed = 28,
    rectangle_request = 29,
    rectangle_loaded = 30,
    rectangle_failed = 31,
    mediation_inited = 32,
    banner_is_show = 33,
  };

  AdBase() = default;
  virtual ~AdBase() = default;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  // The provider's name ("maxm", "own"); every configuration key of the provider starts with it.
  virtual std::string ToString() const { return "adbase"; }
};

// The code's name ("rewardvideo_opened"); the number itself for a code outside the list.
std::string AdEventName(AdBase::AdEvent event);

enum class AdSdkError : int32_t {
  undefine = 0,
  fetch_remoteconfig_error = 1,
  interstitial_show_nofill = 2,
  rewardvideo_show_nofill = 3,
  rewardinti_show_nofill = 4,
};

class AdSdkMessages {
  ENGINE_STATIC_TYPE_NAME("Qov.AdSdkMessages")

  static constexpr std::string_view MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
  static constexpr std::string_view MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";

  static void BroadcastAdEvent(AdBase* provider, AdBase::AdEvent event);
  static void BroadcastAdError(AdSdkError error);
};

}  // namespace Qov
