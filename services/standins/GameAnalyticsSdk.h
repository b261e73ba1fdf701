#pragma once
// Our stand-in for the GameAnalytics SDK: the calls the GameAnalytics provider makes, each
// recorded in "analytics-gameanalytics.jsonl". It is ready as soon as it is initialised, as the
// real service is.
#include <string>
#include <string_view>

namespace standins {

enum class GAProgressionStatus { Start, Complete, Fail };

class GameAnalyticsSdk {
 public:
  static constexpr std::string_view Service = "gameanalytics";

  static void Initialize();
  static bool IsInitialized();

  static void NewDesignEvent(std::string_view eventName);
  static void NewDesignEvent(std::string_view eventName, float eventValue);
  static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02);
  static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02, int score);

  static void SetCustomDimension01(std::string_view dimension);
  static void SetCustomDimension02(std::string_view dimension);
  static void SetCustomDimension03(std::string_view dimension);
  // The dimension last set (empty when none), as the service would attach it to events.
  static std::string CustomDimension(int index);

  // Forgets initialisation and dimensions (a fresh run; also done on a world reset).
  static void Reset();
};

}  // namespace standins
