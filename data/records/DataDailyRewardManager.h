#pragma once
// The game's side of the daily login: the cycle from the shipped table "dailylogin" plus a video
// reward of 100 diamonds, handed to the framework's manager once at start-up.
#include <optional>
#include <string_view>
#include <vector>

#include "data/records/QovDailyRewardMgr.h"
#include "framework/core/Singleton.h"

class DataDailyRewardManager : public Singleton<DataDailyRewardManager> {
  ENGINE_TYPE_NAME("DataDailyRewardManager")

  static constexpr std::string_view DailyLoginTableName = "dailylogin";
  static constexpr std::string_view VideoRewardId = "100";

  void Init();
  bool ShowDailyLogin() const;
  const std::vector<QovDailyReward>& GetDailyRewardList() const;
  const std::optional<QovDailyReward>& GetVideoReward() const;
  const QovDailyReward* GetDailyReward(std::string_view id) const;
};
