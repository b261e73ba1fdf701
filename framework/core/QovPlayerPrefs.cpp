/*
 * Passes typed reads and writes on to the engine's preference store, keeping flags as integers and
 * records as JSON text. The header's record templates end here: StoreJson writes a record's text,
 * and KeepUnreadable sets aside text that did not parse.
 */
#include "framework/core/QovPlayerPrefs.h"

#include "engine/storage/Prefs.h"
#include "framework/core/QovLog.h"

void QovPlayerPrefs::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
int QovPlayerPrefs::GetInt(std::string_view key, int defaultValue) { return engine::Prefs::GetInt(key, defaultValue); }

void QovPlayerPrefs::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
bool QovPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  // The default is turned into 1 or 0 too, so a missing key goes through the same comparison. A
  // stored 2 reads as false.
  return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void QovPlayerPrefs::SetString(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }
std::string QovPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::Prefs::GetString(key, defaultValue);
}

void QovPlayerPrefs::SaveInt(std::string_view key, int value) {
  SetInt(key, value);
  Save();
}
void QovPlayerPrefs::SaveBool(std::string_view key, bool value) {
  SetBool(key, value);
  Save();
}
void QovPlayerPrefs::SaveString(std::string_view key, std::string_view value) {
  SetString(key, value);
  Save();
}
void QovPlayerPrefs::Save() { engine::Prefs::Save(); }

void QovPlayerPrefs::StoreJson(std::string_view key, const std::string& json) {
  QovLog::Debug("Save name: " + std::string(key) + " , value : " + json);
  if (json.empty()) {
    QovLog::Warning("Save name: " + std::string(key) + " , ToJson error!");
    return;
  }
  SetString(key, json);
  Save();
}

void QovPlayerPrefs::KeepUnreadable(std::string_view key, const std::string& text, const std::string& error) {
  // Same line as the game's own records give for an unreadable record.
  QovLog::Warning("InitData exception = " + error);
  // The text under key itself is not touched here. Another unreadable text under the same key
  // replaces the earlier copy.
  SetString(std::string(key) + ".bad", text);
}
