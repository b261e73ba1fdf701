#include "data/save/GameSaveData.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

std::string GameSaveData::GetData(std::string_view name) { return engine::Prefs::GetString(name); }

bool GameSaveData::Exist(std::string_view name) { return engine::Prefs::HasKey(name); }

void GameSaveData::StoreText(std::string_view name, const std::string& text) {
  // A record that cannot be written must not wipe the last good one.
  if (text.empty()) {
    engine::Log::Warning("GameSaveData: nothing written for " + std::string(name));
    return;
  }
  engine::Prefs::SetString(name, text);
  engine::Prefs::Save();
}

void GameSaveData::KeepUnreadable(std::string_view name, const std::string& text, const std::string& error) {
  engine::Prefs::SetString(std::string(name) + ".bad", text);
  engine::Log::Warning("InitData exception = " + error);
}
