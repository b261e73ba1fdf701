#pragma once
// The privacy-consent check before ads are requested, and the age gate.
//
//   Qov::UmpManager::Instance()->CheckConsentInformationByRemoteConfig([](int status) { ... });
//
// Statuses: 0 undetermined, 1 not required, 2 required, 3 obtained.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"
#include "framework/ui/QovFloatDialog.h"

namespace Qov {

using ConsentInformationUpdateCallback = std::function<void(int consentStatus)>;
using ConsentInformationStartCallback = std::function<void()>;
using ConsentInformationEventCallback =
    std::function<void(const std::string& eventName, const std::map<std::string, std::string>& parameters)>;

class UmpManager : public Singleton<UmpManager> {
  ENGINE_TYPE_NAME("Qov.UmpManager")

  ConsentInformationUpdateCallback consentInfoUpdateCallback;
  ConsentInformationStartCallback consentInfoStartCallback;
  ConsentInformationEventCallback consentInfoEventCallback;

  void CheckConsentInformationByRemoteConfig(ConsentInformationUpdateCallback callback);
  void CheckConsentInformation(ConsentInformationUpdateCallback callback);
  void SetConsentInfoStartCallback(ConsentInformationStartCallback callback) { consentInfoStartCallback = std::move(callback); }
  void SetConsentInfoEventCallback(ConsentInformationEventCallback callback) { consentInfoEventCallback = std::move(callback); }
  bool CanRequestAds() const;
  int GetConsentStatus() const;
  void Reset();
  void SafeConsentInfoUpdateCallback(int consentStatus);
  void LogEventCmpPopShow(const std::string& result);
  void LogEventCmpPopStatus(int consentStatus);
  static std::string GetPlatformPrefsString(const std::string& key);
  static std::string StatusText(int consentStatus);
  static std::string StatusName(int consentStatus);

 private:
  void ConsentInformationUpdate();
  void OnConsentInfoUpdated(bool failed, int code, const std::string& message);
  void Send(const std::string& name, const std::map<std::string, std::string>& params);
};

// The stored age ("Prefs_AgeGate_Age", 0: none given).
class AgeGateController : public Singleton<AgeGateController> {
  ENGINE_TYPE_NAME("Qov.AgeGateController")

  static constexpr std::string_view Prefs_AgeGate_Age = "Prefs_AgeGate_Age";
  int GetUserAge() const;
  void SetUserAge(int age);
  bool AgeGateOn() const { return GetUserAge() == 0; }
  bool IsADForChild() const;
};

// The age gate: a slider from 0 to 100 years and a confirm button that needs an age.
class QovAgeGate : public QovFloatDialog {
  ENGINE_TYPE_NAME("QovAgeGate")

  static constexpr const char* kTemplate = "QovAgeGate";
  static constexpr float kHalfWidth = 250;

  engine::Ref<engine::Slider> uiSlider;
  engine::Ref<engine::Button> uiConfirmBtn;
  engine::Ref<engine::Button> uiPriacyBtn;
  engine::Ref<engine::Text> uiAgeText;
  std::string priacyUrl;
  int age = 0;
  // Times the "Shake" hint has played (the template's animation holder).
  int shakes = 0;

  static QovAgeGate* ShowAgeGate(engine::Transform* parentTrans, const std::string& priacyUrl, Callback<> confirmCallback);
  void OnAgedChanged(float value);
  // A tap on the background at a local x: the slider follows it.
  void OnBGClickLocal(float localX);
  void OnPriacyBtnClick();
  void OnConfirmBtnClick();

  void Start() override;
  void BeforeShow() override;

 private:
  Callback<> confirm_;
};

// The consent confirmation pop-up: agree or disagree, stored in "GDPRConfirm".
class UIGDPRConfirmDialog : public QovFloatDialog {
  ENGINE_TYPE_NAME("Qov.UIGDPRConfirmDialog")

  static constexpr const char* kTemplate = "UIGDPRConfirmDialog";
  engine::Ref<engine::Button> mDisagreeBtn;
  engine::Ref<engine::Button> mAgreeBtn;

  void Awake() override;
  void AfterShow() override;
};

class QovTrackingAuthorizationBrigde {
  ENGINE_STATIC_TYPE_NAME("QovTrackingAuthorizationBrigde")
  static inline std::function<void(int)> OnReqIDFACallback;
  static void ReqIDFA(std::function<void(int)> callback) { OnReqIDFACallback = std::move(callback); }
};

}  // namespace Qov
