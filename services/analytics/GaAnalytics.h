#pragma once
// The GameAnalytics provider: it takes everything, as design events, progression events and
// custom dimensions, without filtering names or waiting for readiness.
#include "services/analytics/AnalyticsAbstract.h"

namespace Qov {

class GaAnalytics : public AnalyticsAbstract {
  ENGINE_STATIC_TYPE_NAME("Qov.GaAnalytics")

  void Init() override;
  void StartLevel(const std::string& level01, const std::string& level02) override;
  void FinishLevel(const std::string& level01, const std::string& level02, int32_t score) override;
  void FinishLevel(const std::string& level01, const std::string& level02) override;
  void FailLevel(const std::string& level01, const std::string& level02) override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const EventParams& values) override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  void SetCustomDimension01(const std::string& s) override;
  void SetCustomDimension02(const std::string& s) override;
  void SetCustomDimension03(const std::string& s) override;
  Mode GetMode() const override { return Mode::GA; }

  // The design event of a parameter event: the name, then up to four non-empty values, each
  // after a ":" (the keys are not part of it).
  static std::string DesignEventName(const std::string& eventName, const EventParams& values);
};

}  // namespace Qov
