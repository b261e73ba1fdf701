/*
 * Hands a campaign's link to the platform and logs the campaign's id and address when the platform
 * turns it down.
 */
#include "services/promo/QovSelfAdUtils.h"

#include "engine/platform/Platform.h"
#include "framework/core/QovLog.h"

bool QovSelfAdUtils::OpenAd(const std::shared_ptr<Qov::SelfAdCampaign>& campaign) {
  if (!campaign) return false;
  if (engine::Platform::OpenURL(campaign->url)) return true;
  QovLog::Warning("SelfAd link not opened, id: " + campaign->id + ", url: " + campaign->url);
  return false;
}
