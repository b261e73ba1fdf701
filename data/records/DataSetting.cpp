#include "data/records/DataSetting.h"

#include "data/save/GameSaveData.h"
#include "framework/ui/QovUIHooks.h"

void DataSetting::Awake() {
  dataSettingSave = GameSaveData::Load<DataSettingSave>(SaveName).value_or(DataSettingSave{});
  Save();
  // The framework's sound players read and change the player's sound switch through this hook.
  QovUIHooks::SetSoundSwitch(
      [] {
        DataSetting* setting = DataSetting::Instance();
        return setting ? setting->GetGameSound() : true;
      },
      [](bool on) {
        if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(on);
      });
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
