#pragma once
// Boots the outside services in their fixed order and offers the screens the quit and upgrade
// dialogs. The start-up calls, once, at its services step:
//
//   Qov::AdLogicManager::Instance()->InitWithCmpCheck(adCanvas, nullptr, false, true, true);
//
// From then on the chain runs by itself: settings, Firebase's dependency check, analytics,
// remote configuration, the consent check once the ad configuration is ready, the ad facade,
// and last the reminder notifications.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"
#include "services/ads/AdBase.h"
#include "services/config/RemoteConfigProvider.h"
#include "services/notifications/NotificationManager.h"

class QovFloatDialog;

namespace Qov {

// The settings asset "QovSdk/Settings" (QovSdk/Settings.json in the shipped folder).
struct QovSdkSettings {
  ENGINE_STATIC_TYPE_NAME("QovSdkSettings")
  static constexpr std::string_view ResourceFile = "QovSdk/Settings.json";

  std::string adTestDevice;
  bool isInfoLogEnable = true;
  bool isDebugLogEnable = true;
  bool isWarringLogEnable = true;
  bool isExceptionLogEnable = true;
  bool isLogEnable = false;
  int remoteConfigMode = static_cast<int>(RemoteMode::Engine);
  bool isAdmobOpenbidding = false;
  bool isForceAdLocalConfig = false;
  std::string umengAppKey, umengChannel;
  std::string AppsFlyer_Key, AppsFlyer_iOS_AppId;
  bool Appsflyer_debug = false;

  RemoteMode Mode() const;
  // Once per run; none when the asset is missing or does not read (a line in the engine log).
  static const std::optional<QovSdkSettings>& Load();
  static void ForgetLoaded();  // tests: read the asset again
};
ENGINE_JSON_RECORD(QovSdkSettings, adTestDevice, isInfoLogEnable, isDebugLogEnable, isWarringLogEnable,
                   isExceptionLogEnable, isLogEnable, remoteConfigMode, isAdmobOpenbidding, isForceAdLocalConfig,
                   umengAppKey, umengChannel, AppsFlyer_Key, AppsFlyer_iOS_AppId, Appsflyer_debug)

class AdLogicManager : public Singleton<AdLogicManager> {
  ENGINE_TYPE_NAME("Qov.AdLogicManager")

  engine::Ref<engine::SceneObject> canvasGo;
  bool inited = false;
  engine::Ref<QovFloatDialog> uiQuitDialog;
  engine::Ref<QovFloatDialog> uiQuit;
  NotificationSettingCallback notificationSettingCallback;
  bool FirebaseReady = false;
  bool initSkipNtf = false;
  bool showBannerAfterLoaded = false;
  bool checkCmpRemoteConfig = false;
  std::vector<std::string> testDevices;
  std::function<engine::SceneObject*()> adBreakItemCallback;
  bool adsInited = false;

  void InitWithCmpCheck(engine::SceneObject* canvas, NotificationSettingCallback ntfSettingCallback, bool skipNtf,
                        bool autoBanner, bool checkRemoteConfig);
  void InitWithCmpCheck(engine::SceneObject* canvas, bool autoBanner, bool checkRemoteConfig) {
    InitWithCmpCheck(canvas, nullptr, false, autoBanner, checkRemoteConfig);
  }
  // The second way in, without the consent step.
  void Init(engine::SceneObject* canvas, float delayInitAds = 0, NotificationSettingCallback ntfSettingCallback = nullptr,
            bool skipNtf = false, bool autoShowBanner = true);
  void OnInitExceptAd();

  void ShowQuit();
  void ShowUpgradeDialog(engine::SceneObject* canvas = nullptr);
  bool IsQuitDialogActive() const;
  bool CanShowQuit() const;
  void ShowGDPRDialog(engine::SceneObject* canvas);
  bool CloseSelfAdDialog();
  const std::vector<std::string>& GetAdMobTestDevices() const { return testDevices; }
  std::shared_ptr<AdBase> OnCreateAdItem(const std::string& adProvider);
  engine::SceneObject* GetAdBreakItem();
  void InitNotification(NotificationSettingCallback ntfSettingCallback);

 private:
  void InitSetting();
  void ReadTestDevices();
  void CheckFirebase(std::function<void()> then);
  void InitAnalytics();
  void InitRemoteConfig();
  void OnAdConfigReady();
  void InitAdsdk();
  void StartNotifications();
  engine::Sequence DelayedAds(float delay, bool autoShowBanner);
  std::vector<engine::SceneObject*> OpenPopups() const;
  bool listening_ = false;
};

}  // namespace Qov
