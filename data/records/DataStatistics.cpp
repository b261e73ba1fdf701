#include "data/records/DataStatistics.h"

#include "data/save/GameSaveData.h"

// An unreadable record is copied aside and logged ("InitData exception = ...") by the save
// routine, and reads as missing here.
void DataStatistics::Awake() {
  data = GameSaveData::Load<DataStatisticsSave>(keyData).value_or(DataStatisticsSave{});
  Save();
}

void DataStatistics::SetRated() {
  data.isRated = true;
  Save();
}

void DataStatistics::StartBattle() {
  ++data.playtimes;
  Save();
}

void DataStatistics::WinBattle() {
  ++data.wintimes;
  Save();
}

void DataStatistics::OpenApp() {
  ++data.apptimes;
  Save();
}

void DataStatistics::Save() { GameSaveData::Save(keyData, data); }
