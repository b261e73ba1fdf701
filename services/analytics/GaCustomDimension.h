#pragma once
// The custom dimensions kept across runs: every distinct value ever set with saving, per
// dimension, in the order first set. A list that was never used is left out of the record.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/storage/Json.h"

namespace Qov {

class GaCustomDimension {
  ENGINE_STATIC_TYPE_NAME("Qov.GaCustomDimension")

  std::optional<std::vector<std::string>> customDimension01;
  std::optional<std::vector<std::string>> customDimension02;
  std::optional<std::vector<std::string>> customDimension03;

  // Each answers whether the value was new to its list.
  bool SetCustomDimension01(const std::string& s) { return Add(customDimension01, s); }
  bool SetCustomDimension02(const std::string& s) { return Add(customDimension02, s); }
  bool SetCustomDimension03(const std::string& s) { return Add(customDimension03, s); }

  bool operator==(const GaCustomDimension&) const = default;

 private:
  static bool Add(std::optional<std::vector<std::string>>& list, const std::string& s);
};

void to_json(engine::OrderedJson& j, const GaCustomDimension& record);
void from_json(const engine::OrderedJson& j, GaCustomDimension& record);

}  // namespace Qov
