#pragma once
// The player's switches: sound effects, music and the drag mode.
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

class DataSetting : public Singleton<DataSetting> {
  ENGINE_TYPE_NAME("DataSetting")

  struct DataSettingSave {
    bool sound = true;
    bool music = true;
    bool dragForward = true;  // kept for old records; nothing reads it
    bool operator==(const DataSettingSave&) const = default;
    ENGINE_JSON_RECORD_FRIEND(DataSettingSave, sound, music, dragForward)
  };

  static constexpr std::string_view SaveName = "DataSettingSave";

  DataSettingSave dataSettingSave;

  void Awake() override;
  // The framework's sound players read and change the player's switch through this record;
  // installed with the program.
  static void InstallSoundSwitch();

  bool GetGameSound() const { return dataSettingSave.sound; }
  bool GetGameMusic() const { return dataSettingSave.music; }
  bool GetGameDragMode() const { return dataSettingSave.dragForward; }
  void SetGameSound(bool on);
  void SetGameMusic(bool on);
  void SetGameDragMode(bool on);

 private:
  void Save();
};
