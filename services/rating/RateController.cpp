/*
 * Decides when the player is asked for a rating, remembers the answer, and opens the store page
 * for a high one. The controller loads its saved record in Awake, and the methods that change the
 * record write it back at once. A separate helper answers whether a package is installed and
 * caches the positive answers.
 */
#include "services/rating/RateController.h"

#include <algorithm>
#include <limits>

#include "engine/core/MainLoop.h"
#include "engine/platform/Platform.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/ads/AdConfig.h"

namespace Qov {

void RateController::Awake() {
  saveData = QovPlayerPrefs::LoadFromJson<RateCtrlSaveDate>(SaveKey).value_or(RateCtrlSaveDate{});
}

void RateController::Save() { QovPlayerPrefs::SaveJsonData(SaveKey, saveData); }

// The opportunity is counted and saved before the configuration is checked, so calls made while it
// is not ready still count. With rate_pop at 3, the prompt is due on counts 3, 6 and 9; at 0 or
// less it is not due at all.
bool RateController::IsShowRate() {
  if (saveData.isRated) {
    QovLog::Debug("RateController not allow to rate or already rated!");
    return false;
  }
  // A count at the top of its range stays there rather than turning negative.
  if (saveData.askedRateTime < std::numeric_limits<int32_t>::max()) ++saveData.askedRateTime;
  Save();
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->ready) return false;
  const int ratePop = AdConfig::GetOptAsInt(config->GetOpts("app_opts"), "rate_pop", 0);
  if (ratePop <= 0) return false;
  return saveData.askedRateTime % ratePop == 0;
}

// Any answer ends the asking, even a low one: 4 stars only sets the flag, while 5 also opens the
// store.
void RateController::Rate(int star, const std::string& iOSAppId) {
  saveData.isRated = true;
  Save();
  if (IsRatePass(star)) ShowRate(iOSAppId);
  QovLog::Debug("RateController Rate star = " + std::to_string(star) + " , appId : " + iOSAppId);
}

void RateController::SetRated(bool rated) {
  saveData.isRated = rated;
  Save();
}

// The link uses this game's own package id, so the argument has no effect.
void RateController::ShowRate(const std::string& /*appId*/) {
  // The desktop game is the device. Links open only as web pages, so the store's own scheme
  // becomes its web address.
  if (engine::Platform::PlatformName() == "Android")
    engine::Platform::OpenURL("https://play.google.com/store/apps/details?id=" + engine::Platform::PackageId());
}

bool PackageInstalledUtils::IsInstalled(const std::string& packageName) {
  // The static initialiser adds the reset hook once, on the first call.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
                                allInstalledPackages.clear();
                                platformUtils = nullptr;
                              }),
                              true);
  (void)hooked;
  if (packageName == engine::Platform::PackageId()) return true;
  if (std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) != allInstalledPackages.end()) {
    QovLog::Debug("Is Installed : " + packageName);
    return true;
  }
  // Only a positive answer is cached; a package reported missing is asked about again next time.
  if (platformUtils && platformUtils->IsPackageInstalled(packageName)) {
    allInstalledPackages.push_back(packageName);
    QovLog::Debug("Is Installed : " + packageName);
    return true;
  }
  QovLog::Debug("Not Installed : " + packageName);
  return false;
}

}  // namespace Qov
