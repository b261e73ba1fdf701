#pragma once
// Where framework code sends its analytics events. The services' analytics manager installs
// itself here when it starts; until then (and in tests that do not) events are dropped.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace Qov {

class AnalyticsEvents {
  ENGINE_STATIC_TYPE_NAME("Qov.AnalyticsEvents")

  using Sender = std::function<void(const std::string& eventName, float value)>;
  static void SetSender(Sender sender);
  static void OnEvent(std::string_view eventName, float value);
};

}  // namespace Qov
