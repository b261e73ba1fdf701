#pragma once
// When the game may ask the player to rate it, and whether the player has answered.
//
//   if (Qov::RateController::Instance()->IsShowRate()) open the rating dialog;
//   Qov::RateController::Instance()->Rate(stars, "");   // 0 when the player ignored it
//
// The record is kept under "RateCtrlSaveDate" and saved on every change.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "framework/core/PlatformUtils.h"
#include "framework/core/Singleton.h"

namespace Qov {

class RateController : public Singleton<RateController> {
  ENGINE_TYPE_NAME("Qov.RateController")

  static constexpr std::string_view SaveKey = "RateCtrlSaveDate";

  struct RateCtrlSaveDate {
    ENGINE_STATIC_TYPE_NAME("Qov.RateController.RateCtrlSaveDate")
    int32_t askedRateTime = 0;
    bool isRated = false;
  };
  RateCtrlSaveDate saveData;

  // Counts one rate opportunity; true when the prompt is due now.
  bool IsShowRate();
  void Rate(int star, const std::string& iOSAppId);
  bool rated() const { return saveData.isRated; }
  void SetRated(bool rated);
  static bool IsRatePass(int star) { return star > 4; }
  void ShowRate(const std::string& appId);

  void Awake() override;

 private:
  void Save();
};

ENGINE_JSON_RECORD(RateController::RateCtrlSaveDate, askedRateTime, isRated)

// Whether another app is installed: the app itself always, then what the platform hook answers.
class PackageInstalledUtils {
  ENGINE_STATIC_TYPE_NAME("Qov.PackageInstalledUtils")

  static inline std::vector<std::string> allInstalledPackages;
  static inline std::shared_ptr<PlatformUtilsAbstract> platformUtils;
  static bool IsInstalled(const std::string& packageName);
};

}  // namespace Qov
