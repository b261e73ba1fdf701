#pragma once
// The diamond wallet (stored as coins), the marker of the daily reset, the day's count of
// diamond videos watched in the store, and the granting of rewards by reward code.
#include <string_view>
#include <vector>

#include "data/records/QovReward.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct UserData {
  int coins = 300;
  int nowDay = 0;               // day of the month (local) of the last daily reset
  int watchAdTimesInStore = 0;
  // Local date of the last daily reset as yyyymmdd; 0 in records from before it existed, which
  // fall back to the day of the month.
  int nowDate = 0;
  bool operator==(const UserData&) const = default;
};
ENGINE_JSON_RECORD(UserData, coins, nowDay, watchAdTimesInStore, nowDate)

class DataUser : public Singleton<DataUser> {
  ENGINE_TYPE_NAME("DataUser")

  static constexpr std::string_view UserDataName = "UserData";
  static constexpr std::string_view UpdateDiamondQuestState = "UpdateDiamondQuestState";

  void Awake() override;

  const UserData& GetUserData() const { return userData; }
  // Diamonds in; every amount also counts towards the collect-diamond quest.
  void AddUserCoins(int num);
  // No floor: callers test the balance against the price first.
  void ReduceUserCoins(int num);
  void AddWatchAdTimesInStore();
  // True when the daily reset has not run yet today (local calendar date).
  bool isNewDay() const;
  void SetNowDay();
  void AddReward(const QovReward& reward);
  void AddRewards(const std::vector<QovReward>& rewards);
  // No list at all is a caller's fault: warned, nothing granted.
  void AddRewards(const std::vector<QovReward>* rewards);

  // yyyymmdd of a local date.
  static int DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

 private:
  void Save();
  UserData userData;
};
