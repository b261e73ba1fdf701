/*
 * Stores the custom dimension lists in JSON and reads them back, keeping a list that was never
 * made apart from an empty one. An unset list gets no key when written, and a missing key comes
 * back as unset.
 */
#include "services/analytics/GaCustomDimension.h"

#include <algorithm>
#include <stdexcept>

namespace Qov {
namespace {

void WriteList(engine::OrderedJson& j, const char* key, const std::optional<std::vector<std::string>>& list) {
  if (list) j[key] = *list;
}

// A missing key and a null both clear the target, so a value left in a reused record cannot
// survive loading.
void ReadList(const engine::OrderedJson& j, const char* key, std::optional<std::vector<std::string>>& list) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) {
    list.reset();
    return;
  }
  list = it->get<std::vector<std::string>>();
}

}  // namespace

// A false result means the list is unchanged, which lets a caller skip writing the record.
bool GaCustomDimension::Add(std::optional<std::vector<std::string>>& list, const std::string& s) {
  if (!list) list.emplace();
  if (std::find(list->begin(), list->end(), s) != list->end()) return false;
  list->push_back(s);
  return true;
}

void to_json(engine::OrderedJson& j, const GaCustomDimension& record) {
  // Starting from an object makes a record without lists come out as {} and not null, which
  // from_json's object check relies on.
  j = engine::OrderedJson::object();
  WriteList(j, "customDimension01", record.customDimension01);
  WriteList(j, "customDimension02", record.customDimension02);
  WriteList(j, "customDimension03", record.customDimension03);
}

void from_json(const engine::OrderedJson& j, GaCustomDimension& record) {
  engine::json_detail::RequireObject(j, "GaCustomDimension");
  ReadList(j, "customDimension01", record.customDimension01);
  ReadList(j, "customDimension02", record.customDimension02);
  ReadList(j, "customDimension03", record.customDimension03);
}

}  // namespace Qov
