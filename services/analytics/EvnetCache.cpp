/*
 * Appends events to one of three lists chosen by their shape, each list made on first use, so the
 * order between events of different shapes is not kept.
 */
#include "services/analytics/EvnetCache.h"

namespace Qov {

void EvnetCache::AddEvent(const std::string& eventName) {
  if (!eventList1) eventList1.emplace();
  eventList1->push_back(eventName);
}

void EvnetCache::AddEvent(const std::string& eventName, float value) {
  if (!eventList2) eventList2.emplace();
  eventList2->emplace_back(eventName, value);
}

void EvnetCache::AddEvent(const std::string& eventName, const EventParams* values) {
  if (!eventList3) eventList3.emplace();
  if (!values) return;
  eventList3->emplace_back(eventName, *values);
}

}  // namespace Qov
