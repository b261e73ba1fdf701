#pragma once
// The services chain's progress lines on a cold start with the shipped settings and table, in
// the order they come, and the way to pick them out of a log.
#include <string>
#include <vector>

#include "framework/core/QovLog.h"

namespace testsupport {

inline const std::vector<std::string>& ColdStartChainLines() {
  static const std::vector<std::string> lines = {
      "InitSetting...",
      "InitExceptAd...",
      "Init...Firebase CheckAndFixDependenciesAsync...",
      "Init...Firebase IsFirebaseRady: True",
      "Init...InitAnalytics...",
      "Init...InitRemoteConfig...",
      "Init...AdConfig...",
      "Init...AdConfig, Mode: Local",
      "Init...AdConfig, remoteConfig config ready. moed:Local",
      "Init...OnAdConfigReady ",
      "Init...CheckConsentInformation Start",
      "Init...CheckConsentInformation ByRemoteConfig result:0",
      "Init...AdSdk...",
      "Init...AdSdk, DoInitMediationAds",
      "Init...AdSdk, AdItems Ready. mediation count:1",
      "Init...NotificationManager...",
      "Init...NotificationManager Ready",
  };
  return lines;
}

// The integration lines that begin with "Init", without their tag.
inline std::vector<std::string> ChainInitLines(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  const std::string tag = std::string(QovLog::TAG_INTEGRATION) + " ";
  for (const std::string& l : log)
    if (size_t at = l.find(tag + "Init"); at != std::string::npos) out.push_back(l.substr(at + tag.size()));
  return out;
}

}  // namespace testsupport
