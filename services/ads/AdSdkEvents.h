#pragma once
// The facade's own error codes and the broadcaster messages that carry ad events and errors.
// Listeners take exactly (Qov::AdBase*, Qov::AdBase::AdEvent) and (Qov::AdSdkError), so a
// sender passes the base pointer; the Broadcast helpers below do that.
#include <cstdint>
#include <string_view>

#include "engine/core/TypeName.h"
#include "services/ads/AdBase.h"

namespace Qov {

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
  static constexpr std::string_view MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
  static constexpr std::string_view MESSAGE_ADSDK_ADITEMS_READY = "MESSAGE_ADSDK_ADITEMS_READY";

  static void BroadcastAdEvent(AdBase* provider, AdBase::AdEvent event);
  static void BroadcastAdError(AdSdkError error);
};

}  // namespace Qov
