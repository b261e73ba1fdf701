/*
 * Holds the lifetime counts in one private record, so changes go through the methods that also
 * save it. Awake has to load the record before the counts mean anything.
 */
#pragma once
// Lifetime counters of the player: games started and won, app starts, and whether the game
// was rated.
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

class DataStatistics : public Singleton<DataStatistics> {
  ENGINE_TYPE_NAME("DataStatistics")

  struct DataStatisticsSave {
    bool isRated = false;
    int playtimes = 0;
    int wintimes = 0;
    int apptimes = 0;
    bool operator==(const DataStatisticsSave&) const = default;
    ENGINE_JSON_RECORD_FRIEND(DataStatisticsSave, isRated, playtimes, wintimes, apptimes)
  };

  static constexpr std::string_view keyData = "DataStatistics";

  void Awake() override;

  int playTimes() const { return data.playtimes; }
  int winTimes() const { return data.wintimes; }
  bool isRated() const { return data.isRated; }
  int appTimes() const { return data.apptimes; }

  bool IsFirstPlay() const { return data.playtimes == 0; }
  // True from the first recorded win until the second, so it has to be asked after WinBattle,
  // whereas IsFirstPlay holds until StartBattle has counted the first game.
  bool IsFirstWin() const { return data.wintimes == 1; }
  void SetRated();
  void StartBattle();
  void WinBattle();
  void OpenApp();

  const DataStatisticsSave& GetData() const { return data; }

 private:
  void Save();
  DataStatisticsSave data;
};
