#pragma once
// An event store kept for the services' interface; nothing in the game stores events this way.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "services/analytics/AnalyticsAbstract.h"

namespace Qov {

class EvnetCache {
  ENGINE_STATIC_TYPE_NAME("Qov.EvnetCache")

  std::optional<std::vector<std::string>> eventList1;
  std::optional<std::vector<std::pair<std::string, float>>> eventList2;
  std::optional<std::vector<std::pair<std::string, EventParams>>> eventList3;

  void AddEvent(const std::string& eventName);
  void AddEvent(const std::string& eventName, float value);
  // The list is made even when the map is absent; an absent map itself is not kept.
  void AddEvent(const std::string& eventName, const EventParams* values);
};

}  // namespace Qov
