#pragma once
// Our stand-ins for the outside services the start-up chain reaches besides ads and analytics:
// the remote-configuration services (the engine's remote-settings store and Firebase Remote
// Config), the consent service, the local-notification package and the attribution service.
// Each appends one JSON line per call to its own file in the data folder ("remote-config.jsonl",
// "consent.jsonl", "notifications.jsonl", "attribution.jsonl"); answers arrive on the main thread
// at the start of the next frame, as the real services' continuations do.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

// Where the remote values come from: a JSON object of key -> value in "remote-values.json" in the
// data folder, or the same object served by a loopback HTTP endpoint (a test's server).
class RemoteValuesSource {
 public:
  static constexpr std::string_view FileName = "remote-values.json";
  using Values = std::map<std::string, std::string>;
  using Done = std::function<void(std::optional<Values> values, std::string error)>;
  static void SetEndpoint(std::string url);  // empty: the file
  // Non-string JSON values are kept as their JSON text (1, true, 2.5).
  static void Load(Done done);
  static std::optional<Values> Parse(std::string_view text, std::string* error);
};

// The engine's remote-settings store: empty until its values have arrived, then announces its
// update to every subscriber.
class EngineRemoteSettings {
 public:
  static constexpr std::string_view LogFile = "remote-config.jsonl";
  static void Subscribe(std::function<void()> onUpdated);  // starts the first load
  static int GetCount();
  // 0, false and empty text for a missing key, and for a value of another type.
  static double GetFloat(const std::string& key);
  static bool GetBool(const std::string& key);
  static std::string GetString(const std::string& key);
  static void Reset();
};

// Firebase Remote Config.
class FirebaseRemoteConfigSdk {
 public:
  enum class FetchStatus { Success, Failure, Pending };
  enum class FailureReason { None, Throttled, Error };
  using Defaults = std::map<std::string, std::string>;
  static void SetDefaultsAsync(Defaults defaults, std::function<void()> done);
  // The callback gets whether the task was cancelled and whether it failed.
  static void FetchAsync(int64_t cacheSeconds, std::function<void(bool canceled, bool faulted)> done);
  static void ActivateAsync(std::function<void(bool activated)> done);
  static FetchStatus LastFetchStatus();
  static FailureReason LastFailureReason();
  static int64_t ThrottledEndTime();
  static int64_t LastFetchTime();
  // Activated values over the in-app defaults.
  static std::vector<std::string> Keys();
  static std::string StringValue(const std::string& key);
  // Throw std::invalid_argument when the value does not convert.
  static double DoubleValue(const std::string& key);
  static bool BooleanValue(const std::string& key);
  // Tests: a fetch that stays pending (the service never answers).
  static void SetNeverAnswers(bool never);
  static void Reset();
};

// Google's consent service, answering as its script says.
class ConsentSdk {
 public:
  static constexpr std::string_view LogFile = "consent.jsonl";
  // Read from "consent-script.json" in the data folder when a request comes and no script was
  // set: {"answers":true,"error":false,"status":2,"formAvailable":true,"formLoadError":false,
  // "dismissError":false,"statusAfterForm":3,"canRequestAds":false,"purposeConsents":"1111"}.
  struct Script {
    bool answers = true;      // false: the request never completes
    bool error = false;       // the update request fails
    int status = 1;           // 0 unknown, 1 not required, 2 required, 3 obtained
    bool formAvailable = true;
    bool formLoadError = false;
    bool dismissError = false;
    int statusAfterForm = 3;
    bool canRequestAds = false;
    std::string purposeConsents = "1";  // the stored IABTCF_PurposeConsents
  };
  static void SetScript(Script script);
  struct Error {
    int code = 0;
    std::string message;
  };
  static void RequestConsentInfoUpdate(bool tagUnderAge, std::function<void(std::optional<Error>)> done);
  static int GetConsentStatus();
  static bool CanRequestAds();
  static bool IsConsentFormAvailable();
  static void LoadForm(std::function<void(std::optional<Error>)> loaded);
  // The form is shown and dismissed at once by the script's player.
  static void ShowForm(std::function<void(std::optional<Error>)> dismissed);
  static std::string PurposeConsents();
  static void ResetConsent();
  static void Reset();
};

// The local-notification package.
class NotificationSdk {
 public:
  static constexpr std::string_view LogFile = "notifications.jsonl";
  struct Scheduled {
    int64_t id = 0;
    int64_t fireAt = 0;        // Unix seconds
    int64_t repeatSeconds = 0; // 0: once
    std::string title, text;
    std::map<std::string, std::string> userData;
  };
  static bool Initialize();
  static void SetInitializeFails(bool fails);
  static bool CanScheduleExactAlarms();
  static void SetExactAlarmsAllowed(bool allowed);
  static void SetBadge(int badge);
  static void Schedule(const Scheduled& notification);
  static void CancelAll();
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static std::vector<Scheduled> Pending();
  static void Reset();
};

// The attribution service.
class AppsFlyerSdk {
 public:
  static constexpr std::string_view LogFile = "attribution.jsonl";
  static void InitSdk(const std::string& devKey, const std::string& appId);
  static void SetIsDebug(bool debug);
  static void StartSdk();
  static void SendEvent(const std::string& name, const std::map<std::string, std::string>& atts);
  static void Reset();
};

}  // namespace standins
