#pragma once
// Opens a campaign's link with the system: only http, https and mailto links are opened.
#include <memory>

#include "engine/core/TypeName.h"
#include "services/promo/SelfAdCampaign.h"

class QovSelfAdUtils {
  ENGINE_STATIC_TYPE_NAME("QovSelfAdUtils")

  // True when the link was handed to the system.
  static bool OpenAd(const std::shared_ptr<Qov::SelfAdCampaign>& campaign);
};
