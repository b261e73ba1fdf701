#pragma once
// The base of every analytics provider. Each operation does nothing here; a provider overrides
// those its service takes.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "framework/core/QovSerialization.h"

namespace Qov {

// Text parameters of an event, in the order the caller gave them.
using EventParams = QovDictionary<std::string, std::string>;

class AnalyticsAbstract {
  ENGINE_STATIC_TYPE_NAME("Qov.AnalyticsAbstract")

  enum class Mode : int32_t { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4, Huawei = 5 };

  AnalyticsAbstract() = default;
  virtual ~AnalyticsAbstract() = default;
  AnalyticsAbstract(const AnalyticsAbstract&) = delete;
  AnalyticsAbstract& operator=(const AnalyticsAbstract&) = delete;

  bool isReady = false;

  virtual void Init() {}
  virtual void StartLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
  virtual void FinishLevel(const std::string& /*level01*/, const std::string& /*level02*/, int32_t /*score*/) {}
  virtual void FinishLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
  virtual void FailLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
  virtual void OnEvent(const std::string& /*eventName*/) {}
  virtual void OnEvent(const std::string& /*eventName*/, float /*value*/) {}
  virtual void OnEvent(const std::string& /*eventName*/, const EventParams& /*values*/) {}
  virtual void OnResume() {}
  virtual void OnPause() {}
  virtual void OnAdEvent(const std::string& /*adForm*/, const std::string& /*adAction*/, const std::string& /*adType*/) {}
  virtual void OnRecommendEvent(const std::string& /*eventName*/, const std::string& /*value*/) {}
  virtual void SetCustomDimension01(const std::string& /*s*/) {}
  virtual void SetCustomDimension02(const std::string& /*s*/) {}
  virtual void SetCustomDimension03(const std::string& /*s*/) {}
  virtual Mode GetMode() const { return Mode::Undefine; }
};

// Names joined with ":" are the game's own vocabulary and go to GameAnalytics alone.
inline bool HasColon(std::string_view eventName) { return eventName.find(':') != std::string_view::npos; }

}  // namespace Qov
