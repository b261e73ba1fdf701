#pragma once
// Calls into the app's Android side. The desktop game has no Android side: each call answers as
// a device without those services would (false, empty text, the given default, nothing done)
// and says so once in the log. The editor profile is not a device at all: there the calls
// answer the same defaults silently, with no log line or analytics event.
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace qov_detail {
// Logs, the first time only, that `call` is answered by its desktop stand-in with `answer`.
void NoteDesktopStandIn(std::string_view call, std::string_view answer);
// The editor profile, where the Android-only calls do nothing.
bool OffAndroid();
}  // namespace qov_detail

class QovAndroidUtils {
  ENGINE_STATIC_TYPE_NAME("QovAndroidUtils")

  // The app's current Android activity; none on the desktop.
  static inline const void* activityContext = nullptr;

  static bool IsTabletDevice();
  static bool IsPackageInstalled(const std::string& packageName);
  // Opens the store page of the package and reports whether it opened to analytics.
  static void OpenGooglePlayAppDetail(const std::string& packageName);
  static bool CheckXiaomiCheckOnlinePreinstallApp(const std::string& pkg);
  static std::string GetSharedPreferencesString(const std::string& key, const std::string& defValue);
};

namespace Qov {

class AndroidDeviceInfo {
  ENGINE_STATIC_TYPE_NAME("Qov.AndroidDeviceInfo")

  static inline const void* activityContext = nullptr;

  static bool IsTabletDevice();
};

class DeviceUtils {
  ENGINE_STATIC_TYPE_NAME("Qov.DeviceUtils")

  static bool IsTablet();
};

}  // namespace Qov
