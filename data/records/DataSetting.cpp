#include "data/records/DataSetting.h"

#include "data/save/GameSaveData.h"
#include "framework/ui/QovUIHooks.h"

void DataSetting::InstallSoundSwitch() {
  // The first read wakes the manager, which loads the stored switch.
  QovUIHooks::SetSoundSwitch(
      [] {
        DataSetting* setting = DataSetting::Instance();
        return setting ? setting->GetGameSound() : true;
      },
      [](bool on) {
        if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(on);
      });
}

namespace {
// With the program, before any scene component wakes: the sound players and buttons read the
// stored switch from the first frame, and a switch set before the manager woke is stored.
const bool kSoundSwitchInstalled = (DataSetting::InstallSoundSwitch(), true);
}  // namespace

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
