/*
 * Starts the game's services in order and opens the dialogs that go with them. The main way in
 * loads the settings, checks Firebase, then sets up analytics and remote configuration; the
 * configuration's ready message leads to the consent check, and that starts the ad SDK and
 * notifications. The second way in shares the first steps but starts ads after a fixed delay. Both
 * are guarded by the same inited flag, so the first one called decides the path. Callbacks that
 * may arrive late hold a Ref to the manager and do nothing once it is gone.
 */
#include "services/integration/AdLogicManager.h"

#include <cctype>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "framework/core/DataGDPRConfirm.h"
#include "framework/core/QovLog.h"
#include "framework/ui/QovCommonMsgDialog.h"
#include "framework/ui/QovFloatDialog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdMaxM.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FacebookAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GaAnalytics.h"
#include "services/analytics/ServicesHooks.h"
#include "services/consent/UmpManager.h"
#include "services/rating/RateController.h"
#include "services/standins/FirebaseSdk.h"

namespace Qov {
namespace {

std::string Flag(bool b) { return b ? "True" : "False"; }

std::mutex settingsMutex;
// The loaded flag is kept apart from the value, so a missing or broken file is remembered as tried
// and not read on every call.
struct LoadedSettings {
  bool loaded = false;
  std::optional<QovSdkSettings> settings;
};
LoadedSettings& Settings() {
  static LoadedSettings s;
  return s;
}

// "%41" -> "A", "+" stays as it is (a link, not a form).
std::string UnEscapeURL(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '%' followed by two hex digits is decoded, so "100%" and "%2" stay as they are. The
    // cast matters because isxdigit is undefined for negative char values.
    if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      // Passes over the two digits. Decoded text is not scanned again: "%2541" gives "%41", not
      // "A".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// A number outside the enum, such as -1 or 4, falls back to Engine, while 0 stays Undefine. The
// range check keeps the cast within named values.
RemoteMode QovSdkSettings::Mode() const {
  if (remoteConfigMode < 0 || remoteConfigMode > 3) return RemoteMode::Engine;
  return static_cast<RemoteMode>(remoteConfigMode);
}

// Reads the settings file once and returns the shared result, empty if the file is missing or does
// not parse. The reference points at storage that ForgetLoaded clears, so a caller that keeps it
// past a world reset sees it change.
const std::optional<QovSdkSettings>& QovSdkSettings::Load() {
  // The static makes the hook register once, on the first call. After a world reset the next Load
  // reads the file again.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { ForgetLoaded(); }), true);
  (void)hooked;
  std::lock_guard<std::mutex> lock(settingsMutex);
  LoadedSettings& s = Settings();
  if (s.loaded) return s.settings;
  // Set before reading, so every early return below also counts as loaded and a parse error is
  // logged only once.
  s.loaded = true;
  const std::optional<std::string> path = engine::Files::AssetsPath(ResourceFile);
  const std::optional<std::string> text = path ? engine::Files::ReadText(*path) : std::nullopt;
  if (!text) return s.settings;
  std::string error;
  s.settings = engine::JsonFromText<QovSdkSettings>(*text, &error);
  if (!s.settings) engine::Log::Error("Error getting Settings: " + error);
  return s.settings;
}

void QovSdkSettings::ForgetLoaded() {
  std::lock_guard<std::mutex> lock(settingsMutex);
  Settings() = LoadedSettings{};
}

// ---------------------------------------------------------------- the chain

void AdLogicManager::InitWithCmpCheck(engine::SceneObject* canvas, NotificationSettingCallback ntfSettingCallback,
                                      bool skipNtf, bool autoBanner, bool checkRemoteConfig) {
  // Later calls do nothing, even with other arguments.
  if (inited) return;
  if (!listening_) {
    listening_ = true;
    // Added before the configuration starts, so its ready message cannot be missed. The separate
    // flag keeps it to one listener.
    engine::Messenger::AddListenerFor<>(this, AdConfig::MESSAGE_ADCONFIG_READY, [this] { OnAdConfigReady(); });
  }
  InitSetting();
  QovLog::IntegrationLog("InitExceptAd...");
  canvasGo = canvas;
  notificationSettingCallback = std::move(ntfSettingCallback);
  showBannerAfterLoaded = autoBanner;
  checkCmpRemoteConfig = checkRemoteConfig;
  initSkipNtf = skipNtf;
  // Set, like the fields above, before CheckFirebase: OnAdConfigReady returns early while inited
  // is false, and the later steps read those fields.
  inited = true;
  CheckFirebase([this] {
    InitAnalytics();
    InitRemoteConfig();
  });
}

// Applies the settings file before anything else starts, so the log mask covers the rest of the
// chain and the remote mode is set before the providers are built. Without a file both keep their
// earlier values, and the test devices are read all the same.
void AdLogicManager::InitSetting() {
  QovLog::IntegrationLog("InitSetting...");
  if (const std::optional<QovSdkSettings>& s = QovSdkSettings::Load()) {
    QovLog::Info(QovLog::TAG_INTEGRATION,
                 "Setting, isDebugLogEnable : " + Flag(s->isDebugLogEnable) + " , isInfoLogEnable : " +
                     Flag(s->isInfoLogEnable) + " , isWarringLogEnable : " + Flag(s->isWarringLogEnable) +
                     " , isExceptionLogEnable : " + Flag(s->isExceptionLogEnable) +
                     " , remoteConfigMode : " + RemoteModeName(s->Mode()) +
                     " , isAdmobOpenbidding : " + Flag(s->isAdmobOpenbidding));
    AdSdk::REMOTECONFIG_MODE = s->Mode();
    // Built up from nothing, so a kind of log stays off unless its flag is set: debug and
    // exception on gives Enable_Debug | Enable_Error.
    int mask = QovLog::Enable_None;
    if (s->isDebugLogEnable) mask |= QovLog::Enable_Debug;
    if (s->isInfoLogEnable) mask |= QovLog::Enable_Info;
    if (s->isWarringLogEnable) mask |= QovLog::Enable_Warning;
    if (s->isExceptionLogEnable) mask |= QovLog::Enable_Error;
    QovLog::SetLogType(mask);
  }
  ReadTestDevices();
}

void AdLogicManager::ReadTestDevices() {
  // The shipped folder is read directly: the web layer fetches only http and https.
  const std::optional<std::string> path = engine::Files::AssetsPath("test_devices.txt");
  const std::optional<std::string> text = path ? engine::Files::ReadText(*path) : std::nullopt;
  if (!text) {
    QovLog::Debug("test_devices.txt: not found");
    return;
  }
  // An empty file would otherwise add one empty device name in the first pass of the loop.
  if (text->empty()) return;
  size_t start = 0;
  // Cuts at each newline, and the piece after the last one ends the loop: "a\nb" adds "a" and "b".
  while (true) {
    const size_t lf = text->find('\n', start);
    testDevices.push_back(text->substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
}

// Asks Firebase for its status and then runs the next step whatever the answer: a failure only
// leaves the Firebase providers out.
void AdLogicManager::CheckFirebase(std::function<void()> then) {
  QovLog::IntegrationLog("Init...Firebase CheckAndFixDependenciesAsync...");
  engine::Ref<AdLogicManager> self(this);
  standins::FirebaseSdk::CheckAndFixDependenciesAsync([self, then = std::move(then)](int status) {
    if (!self) return;
    self->FirebaseReady = status == standins::FirebaseSdk::DependencyStatusAvailable;
    // Both flags are set before then(): InitAnalytics and InitRemoteConfig read the member, and
    // FirebaseRemoteConfig::Init reads the shared one.
    ServicesChainState::SetFirebaseReady(self->FirebaseReady);
    if (!self->FirebaseReady) QovLog::Error("Could not resolve all Firebase dependencies: " + std::to_string(status));
    QovLog::IntegrationLog("Init...Firebase IsFirebaseRady: " + Flag(self->FirebaseReady));
    // The steps passed in hold a bare this, so they rely on the self check above.
    then();
  });
}

void AdLogicManager::InitAnalytics() {
  QovLog::IntegrationLog("Init...InitAnalytics...");
  AnalyticsManager::ProviderList list;
  list.push_back(std::make_shared<GaAnalytics>());
  QovLog::IntegrationLog("GaAnalytics");
  if (FirebaseReady) {
    list.push_back(std::make_shared<FirebaseAnalytics>());
    QovLog::IntegrationLog("FirebaseAnalytics");
  }
  list.push_back(std::make_shared<FacebookAnalytics>());
  QovLog::IntegrationLog("FacebookAnalytics");
  AnalyticsManager::Instance()->Init(std::move(list));
}

// The local table and the engine store are there on every start; Firebase joins only when its
// check passed.
void AdLogicManager::InitRemoteConfig() {
  QovLog::IntegrationLog("Init...InitRemoteConfig...");
  AdConfig::ProviderList list;
  list.push_back(std::make_shared<DefaultConfig>());
  list.push_back(std::make_shared<EngineRemoteConfig>());
  if (FirebaseReady) list.push_back(std::make_shared<FirebaseRemoteConfig>());
  AdConfig::Instance()->Init(std::move(list));
}

void AdLogicManager::OnAdConfigReady() {
  // The message also reaches a manager whose chain never started (the second way in).
  if (!inited) return;
  QovLog::IntegrationLog("Init...OnAdConfigReady ");
  QovLog::IntegrationLog("Init...CheckConsentInformation Start");
  UmpManager* ump = UmpManager::Instance();
  engine::Ref<AdLogicManager> self(this);
  // Set before the check below, which may call it before returning. If an earlier consent already
  // allows ads they start here, without waiting for the reply.
  ump->consentInfoStartCallback = [self] {
    if (!self) return;
    const bool can = UmpManager::Instance()->CanRequestAds();
    QovLog::IntegrationLog("Init...CheckConsentInformation Start canReqAds:" + Flag(can));
    if (can) self->InitAdsdk();
  };
  const bool byRemote = checkCmpRemoteConfig;
  // The status is only logged: each result, including 0 for an error or a check that is switched
  // off, goes on to start ads. InitAdsdk runs its body once, so it does not matter if the start
  // callback got there first.
  auto update = [self, byRemote](int status) {
    if (!self) return;
    QovLog::IntegrationLog(std::string(byRemote ? "Init...CheckConsentInformation ByRemoteConfig result:"
                                                : "Init...CheckConsentInformation result:") +
                           std::to_string(status));
    self->InitAdsdk();
  };
  if (checkCmpRemoteConfig)
    ump->CheckConsentInformationByRemoteConfig(update);
  else
    ump->CheckConsentInformation(update);
}

void AdLogicManager::InitAdsdk() {
  // Both consent callbacks can lead here in one check; the flag, set before any work, lets only
  // the first through.
  if (adsInited) return;
  adsInited = true;
  // These hooks and the ad break callback are set before Init, so the SDK can use them from its
  // first step.
  AdNeighbours::isRated = [] { return RateController::Instance()->rated(); };
  AdNeighbours::isPackageInstalled = [](const std::string& id) { return PackageInstalledUtils::IsInstalled(id); };
  engine::Ref<AdLogicManager> self(this);
  AdSdk* sdk = AdSdk::Instance();
  sdk->SetAdBreakItemCallback([self]() -> engine::SceneObject* { return self ? self->GetAdBreakItem() : nullptr; });
  sdk->Init(canvasGo.Get(), [self](const std::string& name) { return self ? self->OnCreateAdItem(name) : nullptr; },
            showBannerAfterLoaded);
  if (!initSkipNtf) StartNotifications();
}

void AdLogicManager::StartNotifications() {
  QovLog::IntegrationLog("Init...NotificationManager...");
  NotificationManager::Instance()->Init(notificationSettingCallback);
}

// For starting notifications later, for example after an init with skipNtf. An empty callback
// keeps the one given at init.
void AdLogicManager::InitNotification(NotificationSettingCallback ntfSettingCallback) {
  if (ntfSettingCallback) notificationSettingCallback = std::move(ntfSettingCallback);
  StartNotifications();
}

std::shared_ptr<AdBase> AdLogicManager::OnCreateAdItem(const std::string& adProvider) {
  if (adProvider == "maxm") return std::make_shared<AdMaxM>();
  // "own" is the cross-promotion provider, which this build does not have yet.
  return nullptr;
}

// A callback set by the game comes first, then the "QovAdBreak" template under the canvas; with
// neither the result is null.
engine::SceneObject* AdLogicManager::GetAdBreakItem() {
  if (adBreakItemCallback) return adBreakItemCallback();
  if (!engine::Templates::Has("QovAdBreak")) return nullptr;
  return engine::Templates::Instantiate("QovAdBreak", canvasGo ? &canvasGo->transform() : nullptr);
}

// ---------------------------------------------------------------- the second way in

void AdLogicManager::Init(engine::SceneObject* canvas, float delayInitAds, NotificationSettingCallback ntfSettingCallback,
                          bool skipNtf, bool autoShowBanner) {
  // Shares the guard with InitWithCmpCheck, so calling both starts only one chain.
  if (inited) return;
  InitSetting();
  QovLog::IntegrationLog("Init...");
  canvasGo = canvas;
  notificationSettingCallback = std::move(ntfSettingCallback);
  initSkipNtf = skipNtf;
  inited = true;
  CheckFirebase([this, delayInitAds, autoShowBanner] {
    InitAnalytics();
    InitRemoteConfig();
    // On this path notifications do not wait for the ads, which start in a sequence of their own
    // after the delay.
    if (!initSkipNtf) StartNotifications();
    StartSequence(DelayedAds(delayInitAds, autoShowBanner));
  });
}

// The parameters are taken by value because the sequence is still running after Init has returned.
// The canvas is read after the wait, so one destroyed meanwhile is passed as null.
engine::Sequence AdLogicManager::DelayedAds(float delay, bool autoShowBanner) {
  co_await engine::WaitSeconds(delay);
  engine::Ref<AdLogicManager> self(this);
  AdSdk::Instance()->Init(canvasGo.Get(), [self](const std::string& name) { return self ? self->OnCreateAdItem(name) : nullptr; },
                          autoShowBanner);
  AdSdk::Instance()->SetAdBreakItemCallback([self]() -> engine::SceneObject* { return self ? self->GetAdBreakItem() : nullptr; });
  co_await engine::WaitFrame();
}

// Runs the two steps without a new Firebase check, so the Firebase providers depend on what
// FirebaseReady holds at that moment.
void AdLogicManager::OnInitExceptAd() {
  InitAnalytics();
  InitRemoteConfig();
}

// ---------------------------------------------------------------- dialogs

std::vector<engine::SceneObject*> AdLogicManager::OpenPopups() const {
  std::vector<engine::SceneObject*> open;
  if (!canvasGo) return open;
  for (QovFloatDialog* d : canvasGo->GetComponentsInChildren<QovFloatDialog>(false))
    if (d->gameObject()->activeInHierarchy()) open.push_back(d->gameObject());
  return open;
}

// True without a canvas as well, so ShowQuit tests for the canvas separately.
bool AdLogicManager::CanShowQuit() const { return !canvasGo || OpenPopups().empty(); }

bool AdLogicManager::IsQuitDialogActive() const {
  return (uiQuitDialog && uiQuitDialog->gameObject()->activeSelf()) || (uiQuit && uiQuit->gameObject()->activeSelf());
}

// Opens nothing while another popup is up. With a campaign and self ads switched on it uses the ad
// version of the quit window, otherwise the plain one. Each is created on first use and then kept,
// and is made again if its object has been destroyed.
void AdLogicManager::ShowQuit() {
  if (!CanShowQuit() || !canvasGo) return;
  AdNeighbours::CampaignPtr campaign = AdSdk::Instance()->GetQuitSelfAdCampaign();
  engine::Transform* parent = &canvasGo->transform();
  if (campaign && AdSdk::Instance()->IsShowSelfAd()) {
    if (!uiQuitDialog) uiQuitDialog = engine::Instantiate<QovFloatDialog>("QovAdQuit", parent);
    if (uiQuitDialog) uiQuitDialog->Show(true);
    return;
  }
  if (!uiQuit) uiQuit = engine::Instantiate<QovFloatDialog>("QovQuitWindow", parent);
  if (uiQuit) uiQuit->Show(true);
}

// "force_redirect" picks the form: 3 gives the dialog only the action that opens the link, 2 adds
// a second action that does nothing, and any other value, including the default 0, shows no
// dialog.
void AdLogicManager::ShowUpgradeDialog(engine::SceneObject* canvas) {
  engine::SceneObject* parent = canvas ? canvas : canvasGo.Get();
  const OptGroup opts = AdConfig::Instance()->GetOpts("app_opts");
  const int force = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
  const std::string url = AdConfig::GetOptAsString(opts, "redirect_url", "");
  static constexpr const char* kTitle = "Upgrade";
  static constexpr const char* kText = "There is a New Version Available. \n Get new Version now!";
  // The link is copied into the lambda because the press comes after this method has returned. It
  // is decoded only then, so "%3A" in the option becomes ":".
  auto open = [url] { engine::Platform::OpenURL(UnEscapeURL(url)); };
  engine::Transform* at = parent ? &parent->transform() : nullptr;
  if (force == 3) QovCommonMsgDialog::Show(kTitle, kText, open, at);
  else if (force == 2) QovCommonMsgDialog::Show(kTitle, kText, open, [] {}, at);
}

void AdLogicManager::ShowGDPRDialog(engine::SceneObject* canvas) {
  // UIGDPRConfirmDialog::AfterShow clears this flag, so once the dialog has been shown later calls
  // return here.
  if (!DataGDPRConfirm::Instance()->GetGDPRFirstShow()) return;
  engine::SceneObject* parent = canvas ? canvas : canvasGo.Get();
  UIGDPRConfirmDialog* dialog =
      QovFloatDialog::Create<UIGDPRConfirmDialog>(parent ? &parent->transform() : nullptr, UIGDPRConfirmDialog::kTemplate);
  if (dialog) dialog->Show(true);
}

// Closes every active float dialog under the canvas, whatever its kind, and returns true if there
// was at least one.
bool AdLogicManager::CloseSelfAdDialog() {
  bool found = false;
  if (!canvasGo) return false;
  for (QovFloatDialog* d : canvasGo->GetComponentsInChildren<QovFloatDialog>(false)) {
    // Tested in turn inside the loop, so a dialog that an earlier Close has already made inactive
    // is passed over.
    if (!d->gameObject()->activeInHierarchy()) continue;
    d->Close(false);
    found = true;
  }
  return found;
}

}  // namespace Qov
