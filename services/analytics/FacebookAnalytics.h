#pragma once
// The Facebook provider: plain and valued events whose names have no ":". Valued events wait in
// a list until the Facebook service is ready and then go out in their order; events with
// parameters are sent only when it is ready and are otherwise lost.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsAbstract.h"

namespace Qov {

class FacebookAnalytics : public AnalyticsAbstract {
  ENGINE_STATIC_TYPE_NAME("Qov.FacebookAnalytics")

  FacebookAnalytics();
  ~FacebookAnalytics() override;

  // Events waiting for the service; absent until the first one is kept.
  std::optional<std::vector<std::pair<std::string, float>>> cacheEventList1;

  void Init() override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const EventParams& values) override;
  Mode GetMode() const override { return Mode::Facebook; }

  // The service's report that its start has ended.
  void InitCallback();
  // The service hid or showed the game's view; nothing to do for analytics.
  void OnHideUnity(bool isGameShown);
  void ReSendCacheEvent();
  void AddCacheEvent(const std::string& eventName, float value);

 private:
  void BecomeReady();
  // Lets the service's late completion find out that this provider is gone.
  std::shared_ptr<bool> alive_;
};

}  // namespace Qov
