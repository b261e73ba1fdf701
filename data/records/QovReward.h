#pragma once
// One reward: a reward code (diamonds 1, props 2 to 9, lives 10, skin 16) and an amount. Lists of
// rewards travel as text: code and amount joined by "_", pairs joined by "|" ("1_50|4_1" is 50
// diamonds and one add-balls prop).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"

class QovReward {
 public:
  ENGINE_STATIC_TYPE_NAME("QovReward")

  int type = 0;
  int count = 0;

  QovReward() = default;
  QovReward(int type, int count) : type(type), count(count) {}
  bool operator==(const QovReward&) const = default;

  // None (warning) for empty text. Pieces that are not exactly "code_amount" and pairs with code
  // 0 are skipped; when nothing is left the list is empty (warning).
  static std::optional<std::vector<QovReward>> ParseRewardList(std::string_view text);
  static std::optional<std::vector<QovReward>> ParseRewardArray(std::string_view text);
};
