#pragma once
// Typed access to the persistent preferences and whole framework records stored as JSON text.
// Every write is committed at once by the store; the Save variants are kept for callers that
// say so explicitly.
//
//   struct GDPRConfirm { bool firstShow = true; bool agree = true; };
//   ENGINE_JSON_RECORD(GDPRConfirm, firstShow, agree)
//   QovPlayerPrefs::SaveJsonData("GDPRConfirm", record);       // {"firstShow":true,"agree":true}
//   std::optional<GDPRConfirm> r = QovPlayerPrefs::LoadFromJson<GDPRConfirm>("GDPRConfirm");
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/storage/Json.h"

class QovPlayerPrefs {
  ENGINE_STATIC_TYPE_NAME("QovPlayerPrefs")

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  // Flags are stored as 1 and 0; only a stored 1 reads as true.
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SaveInt(std::string_view key, int value);
  static void SaveBool(std::string_view key, bool value);
  static void SaveString(std::string_view key, std::string_view value);
  static void Save();

  // Writes the record's JSON under key and flushes; a record that gives no JSON leaves the
  // stored text as it was (warning).
  template <class T>
  static void SaveJsonData(std::string_view key, const T& data) {
    StoreJson(key, engine::JsonToText(data));
  }

  // The record under key, or none when nothing (or empty text) is stored. Text that does not
  // read as a T is copied aside under key + ".bad" and gives none, so the caller starts over
  // from its defaults without losing what was there.
  template <class T>
  static std::optional<T> LoadFromJson(std::string_view key) {
    std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<T> record = engine::JsonFromText<T>(text, &error);
    if (!record) KeepUnreadable(key, text, error);
    return record;
  }

 private:
  static void StoreJson(std::string_view key, const std::string& json);
  static void KeepUnreadable(std::string_view key, const std::string& text, const std::string& error);
};
