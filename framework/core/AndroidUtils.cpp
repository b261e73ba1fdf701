/*
 * Answers Android queries with fixed defaults and forwards analytics events. Under the editor
 * profile a query returns its default without a trace. Otherwise it goes through
 * NoteDesktopStandIn, which remembers each call name in a process-wide set so that its line is
 * logged once until the world resets. Events take a separate path: OnEvent hands them to the
 * sender installed by SetSender and drops them while there is none.
 */
#include "framework/core/AndroidUtils.h"

#include <mutex>
#include <set>

#include "engine/core/MainLoop.h"
#include "engine/platform/Platform.h"
#include "framework/core/AnalyticsEvents.h"
#include "framework/core/PlatformUtils.h"
#include "framework/core/QovLog.h"

namespace qov_detail {

namespace {
struct Notes {
  std::mutex mutex;
  std::set<std::string, std::less<>> noted;
};
Notes& TheNotes() {
  // The static is initialised once even when several threads arrive together, so a single reset
  // hook is registered. The object is never deleted, which keeps the hook's raw pointer valid.
  static Notes* notes = [] {
    auto* n = new Notes;
    // A reset world is a new run, which says it again.
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [n] {
      std::lock_guard<std::mutex> lock(n->mutex);
      n->noted.clear();
    });
    return n;
  }();
  return *notes;
}
}  // namespace

bool OffAndroid() { return engine::Platform::IsEditorProfile(); }

void NoteDesktopStandIn(std::string_view call, std::string_view answer) {
  Notes& notes = TheNotes();
  {
    std::lock_guard<std::mutex> lock(notes.mutex);
    // Test and insert are one step under the lock, so two threads making the same call cannot both
    // log it.
    if (!notes.noted.emplace(call).second) return;
  }
  QovLog::Info(std::string(call) + ": no Android side on this device, answering " + std::string(answer));
}

}  // namespace qov_detail

namespace Qov {
namespace {

std::mutex sinkMutex;
AnalyticsEvents::Sender& TheSender() {
  static AnalyticsEvents::Sender sender;
  return sender;
}

}  // namespace

void AnalyticsEvents::SetSender(Sender sender) {
  std::lock_guard<std::mutex> lock(sinkMutex);
  TheSender() = std::move(sender);
}

void AnalyticsEvents::OnEvent(std::string_view eventName, float value) {
  // Copied under the lock and called after it. A sender that itself calls OnEvent or SetSender
  // would otherwise deadlock on sinkMutex, and one replaced meanwhile stays alive until its call
  // returns.
  Sender sender;
  {
    std::lock_guard<std::mutex> lock(sinkMutex);
    sender = TheSender();
  }
  if (sender) sender(std::string(eventName), value);
}

bool AndroidDeviceInfo::IsTabletDevice() {
  if (qov_detail::OffAndroid()) return false;
  qov_detail::NoteDesktopStandIn("Qov.AndroidDeviceInfo.IsTabletDevice", "false");
  return false;
}

bool DeviceUtils::IsTablet() { return QovAndroidUtils::IsTabletDevice(); }

}  // namespace Qov

bool QovAndroidUtils::IsTabletDevice() {
  if (qov_detail::OffAndroid()) return false;
  qov_detail::NoteDesktopStandIn("QovAndroidUtils.IsTabletDevice", "false");
  return false;
}

bool QovAndroidUtils::IsPackageInstalled(const std::string& packageName) {
  (void)packageName;
  if (qov_detail::OffAndroid()) return false;
  qov_detail::NoteDesktopStandIn("QovAndroidUtils.IsPackageInstalled", "false");
  return false;
}

void QovAndroidUtils::OpenGooglePlayAppDetail(const std::string& packageName) {
  if (qov_detail::OffAndroid()) return;
  if (packageName.empty()) {
    QovLog::Error("OpenGooglePlayAppDetail error! packageName IsNullOrEmpty!");
    return;
  }
  qov_detail::NoteDesktopStandIn("QovAndroidUtils.OpenGooglePlayAppDetail", "false (no store page)");
  // The store page did not open, which is reported as 0.
  Qov::AnalyticsEvents::OnEvent("OpenGooglePlayAppDetail", 0.0f);
}

bool QovAndroidUtils::CheckXiaomiCheckOnlinePreinstallApp(const std::string& pkg) {
  if (qov_detail::OffAndroid()) return false;
  qov_detail::NoteDesktopStandIn("QovAndroidUtils.CheckXiaomiCheckOnlinePreinstallApp", "false");
  // Unlike the note above, these two lines are written on each call while the debug level is on.
  QovLog::Debug("CheckXiaomiCheckOnlinePreinstallApp: " + pkg);
  QovLog::Debug("CheckXiaomiCheckOnlinePreinstallApp result: False");
  return false;
}

std::string QovAndroidUtils::GetSharedPreferencesString(const std::string& key, const std::string& defValue) {
  (void)key;
  if (qov_detail::OffAndroid()) return defValue;
  qov_detail::NoteDesktopStandIn("QovAndroidUtils.GetSharedPreferencesString", "the given default");
  return defValue;
}

bool QovAndroidPlatformUtils::IsPackageInstalled(const std::string& packageName) {
  return QovAndroidUtils::IsPackageInstalled(packageName);
}
