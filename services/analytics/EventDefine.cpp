/*
 * Maps three ad errors to event names such as "SdkError:ShowInti_Nofill"; any other error yields
 * nullopt, so a caller must test the result before sending it.
 */
#include "services/analytics/EventDefine.h"

namespace Qov {

std::optional<std::string> EventDefine::SdkErrorEventKey(AdSdkError error) {
  std::string_view key;
  switch (error) {
    case AdSdkError::fetch_remoteconfig_error: key = SdkError_Remoteconfig_Fetch; break;
    case AdSdkError::interstitial_show_nofill: key = SdkError_ShowInti_Nofill; break;
    case AdSdkError::rewardvideo_show_nofill: key = SdkError_ShowRewardVideo_Nofill; break;
    default: return std::nullopt;
  }
  return "SdkError:" + std::string(key);
}

}  // namespace Qov
