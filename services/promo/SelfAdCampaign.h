#pragma once
// One promoted app: its link, its icons and portrait pictures, and whether each kind is ready.
// A kind becomes ready when one of its pictures is, and stays ready; an installed app is never
// ready, so it is never promoted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "services/promo/SelfAdAsset.h"

namespace Qov {

class SelfAdCampaign {
  ENGINE_STATIC_TYPE_NAME("Qov.SelfAdCampaign")

  using AssetPtr = std::shared_ptr<SelfAdAsset>;

  std::vector<AssetPtr> assetsPortrait;
  std::vector<AssetPtr> assetsLandscape;  // no file lists landscape pictures
  std::vector<AssetPtr> assetsIcon;
  std::string id;
  std::string title;
  std::string desc;
  std::string url;
  int32_t priority = 1;
  int32_t reward = 0;
  bool packageInstalled = false;
  bool portraitLoaded = false;
  bool landscapeLoaded = false;
  bool iconLoaded = false;

  // The local file of the next ready icon, which moves to the end of the icon list; empty when none.
  std::string GetIconUnit();
  // The local file of a ready picture of that orientation, picked at random; empty when none.
  std::string GetInterstitial(bool isPortrait);

  bool IsIconLoaded();
  bool IsPortraitLoaded();
  bool IsLandscapeLoaded();
  bool IsInterstitialLoaded(bool isPortrait) { return isPortrait ? IsPortraitLoaded() : IsLandscapeLoaded(); }

 private:
  bool Loaded(const std::vector<AssetPtr>& assets, bool& flag) const;
};

}  // namespace Qov
