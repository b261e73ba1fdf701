/*
 * Gives ad event codes their readable names and puts ad events and errors on the engine's
 * messenger, where listeners such as the analytics manager pick them up.
 */
#include "services/ads/AdSdkEvents.h"

#include <array>

#include "engine/core/Messenger.h"

namespace Qov {

std::string AdEventName(AdBase::AdEvent event) {
  // A name's position is the numeric value of its event, so 18 gives "rewardvideo_finished". A new
  // code needs its name at the same index and a larger array size.
  static constexpr std::array<std::string_view, 34> names = {
      "banner_request",          "banner_loaded",           "banner_failed",
      "banner_click",            "banner_show",             "interstitial_request",
      "interstitial_loaded",     "interstitial_failed",     "interstitial_opened",
      "interstitial_click",      "interstitial_closed",     "interstitial_show_success",
      "interstitial_show_failed", "rewardvideo_request",    "rewardvideo_loaded",
      "rewardvideo_failed",      "rewardvideo_click",       "rewardvideo_opened",
      "rewardvideo_finished",    "rewardvideo_show_failed", "rewardvideo_closed",
      "rvinterstitial_request",  "rvinterstitial_loaded",   "rvinterstitial_failed",
      "rvinterstitial_click",    "rvinterstitial_opened",   "rvinterstitial_show_failed",
      "rvinterstitial_finished", "rvinterstitial_closed",   "rectangle_request",
      "rectangle_loaded",        "rectangle_failed",        "mediation_inited",
      "banner_is_show"};
  const auto code = static_cast<int32_t>(event);
  // The check comes before the lookup because a cast can produce a code outside the table; 34
  // comes back as the text "34".
  if (code < 0 || code >= static_cast<int32_t>(names.size())) return std::to_string(code);
  return std::string(names[static_cast<size_t>(code)]);
}

// Tells a log whether a secret is set and how long it is without showing its text: "abc" gives
// "(set, 3 characters)".
std::string MaskedSecret(std::string_view secret) {
  if (secret.empty()) return "(empty)";
  return "(set, " + std::to_string(secret.size()) + " characters)";
}

void AdSdkMessages::BroadcastAdEvent(AdBase* provider, AdBase::AdEvent event) {
  engine::Messenger::Broadcast(MESSAGE_ADSDK_EVENT, provider, event);
}

void AdSdkMessages::BroadcastAdError(AdSdkError error) { engine::Messenger::Broadcast(MESSAGE_ADSDK_ERROR_EVENT, error); }

}  // namespace Qov
