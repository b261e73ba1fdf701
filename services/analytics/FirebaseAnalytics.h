#pragma once
// The Firebase provider: only names without ":", only when Firebase's dependency check passed;
// no progression and no custom dimensions.
#include "services/analytics/AnalyticsAbstract.h"

namespace Qov {

class FirebaseAnalytics : public AnalyticsAbstract {
  ENGINE_STATIC_TYPE_NAME("Qov.FirebaseAnalytics")

  void Init() override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const EventParams& values) override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  Mode GetMode() const override { return Mode::Firebase; }
};

}  // namespace Qov
