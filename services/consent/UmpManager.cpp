/*
 * Runs the consent check that comes before ads, and builds and drives the age gate and the privacy
 * dialog. A check stores the caller's callback, asks the consent service for an update, and
 * branches on the resulting status: it may reset an old consent, load and show a form, or just
 * report. The outcome goes back through the stored callback as a status number, with analytics
 * events sent on the way. The two dialogs are built in code as registered templates, and their
 * buttons store the player's answer before closing.
 */
#include "services/consent/UmpManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AndroidUtils.h"
#include "framework/core/DataGDPRConfirm.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/ads/AdConfig.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/standins/PlatformServices.h"

namespace Qov {
namespace {

using standins::ConsentSdk;

std::string Flag(bool b) { return b ? "True" : "False"; }

std::string ErrorText(const ConsentSdk::Error& e) { return std::to_string(e.code) + "," + e.message; }

}  // namespace

// These texts go into the analytics event, while StatusName gives the names for the log.
std::string UmpManager::StatusText(int s) {
  switch (s) {
    case 1: return "not_request";
    case 2: return "request";
    case 3: return "obtained";
    default: return "unknown";
  }
}

std::string UmpManager::StatusName(int s) {
  switch (s) {
    case 1: return "NotRequired";
    case 2: return "Required";
    case 3: return "Obtained";
    default: return "Unknown";
  }
}

// The callback is stored first because with "show_cmp" off it runs inside this call, with status
// 0. In that case the consent service is not asked and the start callback does not run.
void UmpManager::CheckConsentInformationByRemoteConfig(ConsentInformationUpdateCallback callback) {
  consentInfoUpdateCallback = std::move(callback);
  if (AdConfig::Instance()->BoolValue("show_cmp", false))
    ConsentInformationUpdate();
  else
    SafeConsentInfoUpdateCallback(0);
}

void UmpManager::CheckConsentInformation(ConsentInformationUpdateCallback callback) {
  consentInfoUpdateCallback = std::move(callback);
  ConsentInformationUpdate();
}

bool UmpManager::CanRequestAds() const { return ConsentSdk::CanRequestAds(); }
int UmpManager::GetConsentStatus() const { return ConsentSdk::GetConsentStatus(); }
void UmpManager::Reset() { ConsentSdk::ResetConsent(); }

// The callback stays stored after the call, so a later check replaces it rather than finding it
// empty.
void UmpManager::SafeConsentInfoUpdateCallback(int consentStatus) {
  if (consentInfoUpdateCallback) consentInfoUpdateCallback(consentStatus);
}

// Other platforms and other keys give empty text, which the obtained branch of
// OnConsentInfoUpdated counts as a purpose not granted.
std::string UmpManager::GetPlatformPrefsString(const std::string& key) {
  // The desktop game is the device: its consent strings are the consent service's own store.
  if (engine::Platform::PlatformName() == "Android")
    return key == "IABTCF_PurposeConsents" ? ConsentSdk::PurposeConsents() : std::string();
  return {};
}

void UmpManager::ConsentInformationUpdate() {
  QovLog::Debug("UmpManager ConsentInformationUpdate");
  // The reply may arrive after the manager is gone, so the lambda holds a Ref and tests it before
  // use.
  engine::Ref<UmpManager> self(this);
  ConsentSdk::RequestConsentInfoUpdate(false, [self](std::optional<ConsentSdk::Error> error) {
    if (!self) return;
    self->OnConsentInfoUpdated(error.has_value(), error ? error->code : 0, error ? error->message : std::string());
  });
  // Runs once the request has been issued, and lets the owner act on consent from an earlier run
  // without waiting for the reply.
  if (consentInfoStartCallback) consentInfoStartCallback();
}

// Turns the service's reply into a status for the caller. A failed update reports 0, so the
// caller's chain goes on instead of waiting; the form branch reports later, from its own
// callbacks.
void UmpManager::OnConsentInfoUpdated(bool failed, int code, const std::string& message) {
  QovLog::Debug("UmpManager OnConsentInfoUpdated");
  if (failed) {
    QovLog::Error("UmpManager OnConsentInfoUpdated error:" + std::to_string(code) + "," + message);
    LogEventCmpPopShow("update_fail");
    SafeConsentInfoUpdateCallback(0);
    return;
  }
  const int status = ConsentSdk::GetConsentStatus();
  QovLog::Debug("UmpManager OnConsentInfoUpdated consentStatus:" + StatusName(status));
  engine::Ref<UmpManager> self(this);
  switch (status) {
    case 3: {
      const std::string purposes = GetPlatformPrefsString("IABTCF_PurposeConsents");
      // The first character stands for the first purpose: "1100" keeps the consent, "0100" or
      // empty text asks for a reset.
      const bool wanted = purposes.empty() || purposes[0] != '1';
      const bool allowed = AdConfig::Instance()->BoolValue("cmp_reset", false);
      QovLog::Debug("UmpManager IABTCF_PurposeConsents:" + purposes + ",canReset:" + Flag(allowed));
      // The reset also needs "cmp_reset" to be on, so by default an obtained consent is left as it
      // is.
      if (wanted && allowed) {
        ConsentSdk::ResetConsent();
        QovLog::Debug("UmpManager Reset!");
        Send("cmp_reset", {});
      }
      // Reports 3 even after a reset: the status was read before it, and no new form is shown in
      // this pass.
      SafeConsentInfoUpdateCallback(3);
      break;
    }
    case 2: {
      const bool available = ConsentSdk::IsConsentFormAvailable();
      QovLog::Debug("UmpManager IsConsentFormAvailable:" + Flag(available));
      if (!available) {
        // Consent is still required but there is no form to show, so the caller gets 2 at once.
        SafeConsentInfoUpdateCallback(2);
        break;
      }
      // Load and show are two nested asynchronous steps, and each tests the Ref again. An error in
      // either one reports status 2, so the caller gets an answer on these paths too.
      ConsentSdk::LoadForm([self](std::optional<ConsentSdk::Error> error) {
        if (!self) return;
        if (error) {
          QovLog::Error("UmpManager ConsentForm Load failed:" + ErrorText(*error));
          self->LogEventCmpPopShow("update_fail");
          self->SafeConsentInfoUpdateCallback(2);
          return;
        }
        ConsentSdk::ShowForm([self](std::optional<ConsentSdk::Error> dismissError) {
          if (!self) return;
          if (dismissError) {
            QovLog::Error("UmpManager ConsentForm Show Consent gathering failed error:" + ErrorText(*dismissError));
            self->LogEventCmpPopShow("show_fail");
            self->SafeConsentInfoUpdateCallback(2);
            return;
          }
          self->LogEventCmpPopShow("show_success");
          // Read again after the form closes, because the player's choice may have changed it from
          // the 2 that led here.
          const int after = ConsentSdk::GetConsentStatus();
          QovLog::Debug("UmpManager ConsentForm Show Consent has been gathered :" + StatusName(after));
          self->SafeConsentInfoUpdateCallback(after);
          self->LogEventCmpPopStatus(after);
        });
      });
      break;
    }
    case 1:
      LogEventCmpPopShow("not_request");
      LogEventCmpPopStatus(1);
      SafeConsentInfoUpdateCallback(1);
      break;
    default:
      // The request itself succeeded: the chain goes on without a known status.
      SafeConsentInfoUpdateCallback(0);
      break;
  }
}

// Sends an event to analytics first and then to the optional event callback, both with the same
// name and parameters. An event without parameters uses the shorter OnEvent call.
void UmpManager::Send(const std::string& name, const std::map<std::string, std::string>& params) {
  if (params.empty()) {
    AnalyticsManager::Instance()->OnEvent(name);
  } else {
    EventParams values;
    for (const auto& [k, v] : params) values[k] = v;
    AnalyticsManager::Instance()->OnEvent(name, values);
  }
  if (consentInfoEventCallback) consentInfoEventCallback(name, params);
}

void UmpManager::LogEventCmpPopShow(const std::string& result) {
  QovLog::Debug("UmpManager LogEventCmpPopShow:" + result);
  Send("cmp_pop_show", {{"result", result}});
}

void UmpManager::LogEventCmpPopStatus(int consentStatus) {
  const std::string text = StatusText(consentStatus);
  QovLog::Debug("UmpManager LogEventCmpPopStatus:" + text);
  Send("cmp_pop_status", {{"action", text}});
}

// ---------------------------------------------------------------- age gate

int AgeGateController::GetUserAge() const { return std::max(0, QovPlayerPrefs::GetInt(Prefs_AgeGate_Age, 0)); }

// Saved at once, so the answer does not depend on a later save. An age of 0 puts the gate back on,
// since AgeGateOn tests for 0.
void AgeGateController::SetUserAge(int age) {
  QovPlayerPrefs::SetInt(Prefs_AgeGate_Age, std::clamp(age, 0, 100));
  QovPlayerPrefs::Save();
}

// An unknown age does not count as a child. The limit itself is outside: with forChildAge at 13,
// age 12 gives true and 13 gives false.
bool AgeGateController::IsADForChild() const {
  const int age = GetUserAge();
  return age != 0 && age < AdConfig::Instance()->forChildAge;
}

QovAgeGate* QovAgeGate::ShowAgeGate(engine::Transform* parentTrans, const std::string& priacyUrl,
                                    Callback<> confirmCallback) {
  // With an age already stored there is nothing to ask: the callback runs inside this call and the
  // null return means no dialog was opened.
  if (!AgeGateController::Instance()->AgeGateOn()) {
    if (confirmCallback) confirmCallback();
    return nullptr;
  }
  QovAgeGate* gate = Create<QovAgeGate>(parentTrans, kTemplate);
  if (!gate) return nullptr;
  // The callback and the link are handed over before Show, so the buttons have them from the first
  // frame.
  gate->confirm_ = std::move(confirmCallback);
  gate->priacyUrl = priacyUrl;
  gate->Show(true);
  return gate;
}

void QovAgeGate::Start() {
  QovFloatDialog::Start();
  // The listeners hold a Ref, so an event that comes after the gate is destroyed does nothing.
  engine::Ref<QovAgeGate> self(this);
  if (auto* s = uiSlider.Get()) s->onValueChanged().AddListener([self](float v) {
    if (self) self->OnAgedChanged(v);
  });
  SetBtnOnClick(uiPriacyBtn.Get(), [self] {
    if (self) self->OnPriacyBtnClick();
  });
  SetBtnOnClick(uiConfirmBtn.Get(), [self] {
    if (self) self->OnConfirmBtnClick();
  });
}

// Confirm starts locked; OnAgedChanged unlocks it as soon as the slider gives an age other than 0.
void QovAgeGate::BeforeShow() {
  if (auto* b = uiConfirmBtn.Get()) b->SetInteractable(false);
  if (auto* t = uiAgeText.Get()) t->SetText("0");
}

// A slider value of 0.255 gives 25. The small addition keeps a product just under a whole number,
// such as 28.99999, from losing a year.
void QovAgeGate::OnAgedChanged(float value) {
  // Truncated toward zero; a slider outside 0..1 cannot give an age outside 0..100.
  age = std::clamp(static_cast<int>(std::trunc(value * 100.0f + 1e-4f)), 0, 100);
  if (auto* t = uiAgeText.Get()) t->SetText(std::to_string(age));
  if (auto* b = uiConfirmBtn.Get()) b->SetInteractable(age != 0);
}

// Maps -250..250 to 0..1: a tap at 125 gives 375 / 500 = 0.75, so age 75. Taps further out count
// as the nearest end. Without a slider the age is set directly.
void QovAgeGate::OnBGClickLocal(float localX) {
  const float x = std::clamp(localX, -kHalfWidth, kHalfWidth);
  const float v = (x + kHalfWidth) / (2 * kHalfWidth);
  if (auto* s = uiSlider.Get())
    s->SetValue(v);
  else
    OnAgedChanged(v);
}

void QovAgeGate::OnPriacyBtnClick() {
  if (!priacyUrl.empty()) engine::Platform::OpenURL(priacyUrl);
}

void QovAgeGate::OnConfirmBtnClick() {
  if (age == 0) {
    ++shakes;  // the "Shake" hint
    return;
  }
  AgeGateController::Instance()->SetUserAge(age);
  // Taken out of the gate before Close, so the call below does not depend on the gate still
  // existing. The age is already stored by then, so the callback can read it.
  Callback<> done = std::move(confirm_);
  Close(false);
  if (done) done();
}

// ---------------------------------------------------------------- consent dialog

void UIGDPRConfirmDialog::Awake() {
  // Both buttons store the choice before closing; they differ only in the state they write.
  QovFloatDialog::Awake();
  SetBtnOnClick(mDisagreeBtn.Get(), [this] {
    DataGDPRConfirm::Instance()->SetGDPRAgreeState(false);
    Close(false);
  });
  SetBtnOnClick(mAgreeBtn.Get(), [this] {
    DataGDPRConfirm::Instance()->SetGDPRAgreeState(true);
    Close(false);
  });
}

// Cleared when the dialog has been shown, not when it is answered, so
// AdLogicManager::ShowGDPRDialog will not open it again even if no button was pressed.
void UIGDPRConfirmDialog::AfterShow() { DataGDPRConfirm::Instance()->SetGDPRFirstShow(false); }

// ---------------------------------------------------------------- templates

namespace {

// Creating the object with a RectTransform is what makes the static_cast below valid.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent, engine::Vec2 size, engine::Vec2 at) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

engine::Text* NewText(engine::RectTransform* r, int size, const std::string& text, engine::Color color) {
  auto* t = r->gameObject()->AddComponent<engine::Text>();
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels do not catch the pointer, so a press on a caption reaches the button behind it.
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

// The caption also serves as the object's name. The label is a child of the button, so it is drawn
// over the background.
engine::Button* NewButton(engine::Transform* parent, const std::string& caption, engine::Vec2 at, engine::Color bg) {
  engine::RectTransform* r = NewRect(caption, parent, {220, 90}, at);
  r->gameObject()->AddComponent<engine::Image>()->SetColor(bg);
  NewText(NewRect("Text", r, {220, 90}, {0, 0}), 34, caption, engine::Color::White());
  return r->gameObject()->AddComponent<engine::Button>();
}

// Builds a dimmed root that fills its parent (anchors 0 to 1 with no extra size) and a centred 600
// by 520 panel on it. The root is returned and the panel comes back through the pointer, which
// must not be null.
engine::RectTransform* NewPanel(const std::string& name, engine::RectTransform** panel) {
  engine::RectTransform* root = NewRect(name, nullptr, {0, 0}, {0, 0});
  root->SetAnchors({0, 0}, {1, 1});
  root->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  *panel = NewRect("Panel", root, {600, 520}, {0, 0});
  (*panel)->gameObject()->AddComponent<engine::Image>()->SetColor({0.96f, 0.96f, 0.98f, 1});
  return root;
}

constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kTeal{0.32f, 0.77f, 0.76f, 1};
constexpr engine::Color kGrey{0.66f, 0.66f, 0.66f, 1};

// Fills in the references that Start later wires to handlers. A widget left unset here is skipped
// there without an error.
engine::SceneObject* BuildAgeGate() {
  engine::RectTransform* panel = nullptr;
  engine::RectTransform* root = NewPanel(QovAgeGate::kTemplate, &panel);
  auto* gate = root->gameObject()->AddComponent<QovAgeGate>();
  NewText(NewRect("Title", panel, {540, 80}, {0, 190}), 40, "How old are you?", kInk);
  gate->uiAgeText = NewText(NewRect("Age", panel, {200, 90}, {0, 90}), 64, "0", kInk);
  // The bar is 2 * 250 = 500 wide, the same span OnBGClickLocal maps from; both use kHalfWidth so
  // that a tap and the slider agree.
  engine::RectTransform* bar = NewRect("Slider", panel, {2 * QovAgeGate::kHalfWidth, 40}, {0, -10});
  bar->gameObject()->AddComponent<engine::Image>()->SetColor(kGrey);
  engine::RectTransform* fill = NewRect("Fill", bar, {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<engine::Image>()->SetColor(kTeal);
  auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
  // OnAgedChanged multiplies by 100, so the range has to be 0 to 1 for ages up to 100.
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetFillRect(fill);
  gate->uiSlider = slider;
  gate->uiPriacyBtn = NewButton(panel, "Privacy", {-140, -170}, kGrey);
  gate->uiConfirmBtn = NewButton(panel, "Confirm", {140, -170}, kTeal);
  return root->gameObject();
}

engine::SceneObject* BuildConsentDialog() {
  engine::RectTransform* panel = nullptr;
  engine::RectTransform* root = NewPanel(UIGDPRConfirmDialog::kTemplate, &panel);
  auto* dialog = root->gameObject()->AddComponent<UIGDPRConfirmDialog>();
  NewText(NewRect("Title", panel, {540, 80}, {0, 190}), 40, "Your privacy", kInk);
  NewText(NewRect("Content", panel, {540, 200}, {0, 40}), 28,
          "We use your data to show ads that suit you and to improve the game.", kInk);
  dialog->mDisagreeBtn = NewButton(panel, "Disagree", {-140, -170}, kGrey);
  dialog->mAgreeBtn = NewButton(panel, "Agree", {140, -170}, kTeal);
  return root->gameObject();
}

}  // namespace

// Ties each builder to the name its dialog is created by; ShowAgeGate and ShowGDPRDialog look the
// templates up under these constants.
ENGINE_REGISTER_TEMPLATE(QovAgeGate::kTemplate, BuildAgeGate);
ENGINE_REGISTER_TEMPLATE(UIGDPRConfirmDialog::kTemplate, BuildConsentDialog);

}  // namespace Qov
