/*
 * Derives a campaign's readiness from its pictures and hands out their local paths. Icons take
 * turns, while interstitial pictures are drawn at random from those loaded at that moment.
 */
#include "services/promo/SelfAdCampaign.h"

#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"

namespace Qov {

bool SelfAdCampaign::Loaded(const std::vector<AssetPtr>& assets, bool& flag) const {
  // An installed app skips the scan, so its flag keeps the initial false. A flag that is already
  // true also skips it.
  if (packageInstalled || flag) return flag;
  for (const AssetPtr& asset : assets) {
    if (asset && asset->isLoaded) {
      flag = true;
      break;
    }
  }
  return flag;
}

bool SelfAdCampaign::IsIconLoaded() { return Loaded(assetsIcon, iconLoaded); }
bool SelfAdCampaign::IsPortraitLoaded() { return Loaded(assetsPortrait, portraitLoaded); }
bool SelfAdCampaign::IsLandscapeLoaded() { return Loaded(assetsLandscape, landscapeLoaded); }

std::string SelfAdCampaign::GetIconUnit() {
  for (size_t i = 0; i < assetsIcon.size(); ++i) {
    AssetPtr asset = assetsIcon[i];
    if (!asset || !asset->isLoaded) continue;
    // With icons a, b, c and only b and c loaded, this returns b and leaves a, c, b, so the next
    // call returns c.
    assetsIcon.erase(assetsIcon.begin() + static_cast<std::ptrdiff_t>(i));
    assetsIcon.push_back(asset);
    QovLog::Debug("GetIconUnit " + asset->ToString());
    return asset->assetUrl;
  }
  return {};
}

std::string SelfAdCampaign::GetInterstitial(bool isPortrait) {
  std::vector<std::string> ready;
  for (const AssetPtr& asset : isPortrait ? assetsPortrait : assetsLandscape)
    if (asset && asset->isLoaded) ready.push_back(asset->assetUrl);
  if (ready.empty()) return {};
  return ready[static_cast<size_t>(Utils::GetRandomInt(static_cast<int>(ready.size())))];
}

}  // namespace Qov
