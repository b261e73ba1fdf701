#include "data/records/DataSetting.h"

#include "data/save/GameSaveData.h"

void DataSetting::Awake() {
  dataSettingSave = GameSaveData::Load<DataSettingSave>(SaveName).value_or(DataSettingSave{});
  Save();
}

void DataSetting::SetGameSound(bool on) {
  dataSettingSave.sound = on;
  Save();
}

void DataSetting::SetGameMusic(bool on) {
  dataSettingSave.music = on;
  Save();
}

void DataSetting::SetGameDragMode(bool on) {
  dataSettingSave.dragForward = on;
  Save();
}

void DataSetting::Save() { GameSaveData::Save(SaveName, dataSettingSave); }
