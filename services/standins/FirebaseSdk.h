#pragma once
// Our stand-in for Firebase: the dependency check the start-up chain asks for and the analytics
// events of the Firebase provider, each call recorded in "analytics-firebase.jsonl".
// The dependency check answers on the next frame, as the real one continues on the main thread
// after its background task; it answers "available" (0) unless a test sets another status.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace standins {

// A Firebase event parameter: a name with a text or a number.
struct FirebaseParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class FirebaseSdk {
 public:
  static constexpr std::string_view Service = "firebase";
  static constexpr int DependencyStatusAvailable = 0;

  using DependencyCallback = std::function<void(int status)>;
  static void CheckAndFixDependenciesAsync(DependencyCallback onChecked);
  static void SetDependencyStatus(int status);  // what later checks answer
  // Answers a pending check now instead of at the next frame.
  static void AnswerPendingCheck();
  static bool CheckPending();

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
  static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
  static void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);

  static void Reset();
};

}  // namespace standins
