/*
 * Moves record text between the header's templates and the preference store. GetStoredText feeds
 * Load, StoreText takes the text Save has made and commits it in the same call, and KeepUnreadable
 * sets aside text that would not parse.
 */
#include "data/save/GameSaveData.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

std::string GameSaveData::GetData(std::string_view name) { return engine::Prefs::GetString(name); }

std::optional<std::string> GameSaveData::GetStoredText(std::string_view name) {
  engine::Prefs::ReadStatus status = engine::Prefs::ReadStatus::Missing;
  std::optional<std::string> text = engine::Prefs::ReadString(name, status);
  // A missing key becomes an empty string, which Load turns into its default silently. A damaged
  // store gives no value, so there is no text to keep under ".bad".
  if (status != engine::Prefs::ReadStatus::Unreadable) return text.value_or(std::string());
  engine::Log::Warning("InitData exception = " + std::string(name) + " cannot be read from the damaged store");
  return std::nullopt;
}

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
