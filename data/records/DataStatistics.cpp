#include "data/records/DataStatistics.h"

#include "data/save/GameSaveData.h"
#include "data/records/RecordCounts.h"

// An unreadable record is copied aside and logged ("InitData exception = ...") by the save
// routine, and reads as missing here.
void DataStatistics::Awake() {
  data = GameSaveData::Load<DataStatisticsSave>(keyData).value_or(DataStatisticsSave{});
  for (int* count : {&data.playtimes, &data.wintimes, &data.apptimes}) *count = records::ClampCount(*count);
  Save();
}

void DataStatistics::SetRated() {
  data.isRated = true;
  Save();
}

void DataStatistics::StartBattle() {
  data.playtimes = records::AddCount(data.playtimes, 1);
  Save();
}

void DataStatistics::WinBattle() {
  data.wintimes = records::AddCount(data.wintimes, 1);
  Save();
}

void DataStatistics::OpenApp() {
  data.apptimes = records::AddCount(data.apptimes, 1);
  Save();
}

void DataStatistics::Save() { GameSaveData::Save(keyData, data); }
