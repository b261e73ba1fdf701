/*
 * Turns reward text into code and amount pairs by splitting first on "|" and then on "_", leaving
 * out pieces that do not fit instead of rejecting the whole list.
 */
#include "data/records/QovReward.h"

#include <string>

#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"

namespace {

// Empty parts are kept, so "1_50|" gives "1_50" and "". The parts are views into text and must not
// outlive it.
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::optional<std::vector<QovReward>> QovReward::ParseRewardList(std::string_view text) {
  if (text.empty()) {
    QovLog::Warning("ParseRewards error ! rewards is null or empty!");
    return std::nullopt;
  }
  std::vector<QovReward> rewards;
  for (std::string_view piece : SplitAll(text, '|')) {
    const std::vector<std::string_view> parts = SplitAll(piece, '_');
    // An empty piece has one part and "4_1_2" has three, so both are skipped.
    if (parts.size() != 2) continue;
    const int code = Qov::Utils::ParserInt(parts[0], 0);
    const int amount = Qov::Utils::ParserInt(parts[1], 0);
    // Only the code is tested; "1_0" stays in the list with amount 0.
    if (code == 0) continue;
    rewards.emplace_back(code, amount);
  }
  if (rewards.empty()) QovLog::Warning("ParseRewards error! rewards fromat error!");
  return rewards;
}

std::optional<std::vector<QovReward>> QovReward::ParseRewardArray(std::string_view text) {
  return ParseRewardList(text);
}
