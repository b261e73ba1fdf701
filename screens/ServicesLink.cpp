/*
 * Empties the service slots, after which Number gives its fallback and Call ends in the log line
 * that Missing writes.
 */
#include "screens/ServicesLink.h"

#include "engine/core/Log.h"

void ServicesLink::Missing(const char* what) {
  engine::Log::Write(std::string("UIControl: ") + what + " waits for the outside services");
}

void ServicesLink::Reset() {
  InitWithCmpCheck = nullptr;
  BannerOnTop = nullptr;
  HideBanner = nullptr;
  ShowBanner = nullptr;
  ShowUpgradeDialog = nullptr;
  ShowQuit = nullptr;
  AdjustInit = nullptr;
  AdsRemovedQuery = nullptr;
  RemoteNumber = nullptr;
}
