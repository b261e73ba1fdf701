#pragma once
// The game's records in the preference store: one JSON text per fixed key, written whole and
// committed at once. Every record manager loads through here when it wakes and saves through here
// after every change.
//
//   GameSaveData::Save("DataLifeSave", record);
//   std::optional<DataLifeSave> r = GameSaveData::Load<DataLifeSave>("DataLifeSave");
//   int selected = GameSaveData::Load<int>("DataSelectThemeName");   // 0 when missing
//
// Stored text that does not read back is copied aside under key + ".bad", logged as
// "InitData exception = " and the reason, and reads as missing, so the manager starts over from
// its defaults without losing what was there.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

// A 3-vector is stored as {"x":..,"y":..,"z":..} (the saved board's launcher position).
template <>
struct nlohmann::adl_serializer<engine::Vec3> {
  template <class J>
  static void to_json(J& j, const engine::Vec3& v) {
    j = J::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
  }
  template <class J>
  static void from_json(const J& j, engine::Vec3& v) {
    engine::json_detail::RequireObject(j, "Vector3");
    engine::json_detail::ReadField(j, "x", v.x);
    engine::json_detail::ReadField(j, "y", v.y);
    engine::json_detail::ReadField(j, "z", v.z);
  }
};

class GameSaveData : public Singleton<GameSaveData> {
  ENGINE_TYPE_NAME("GameSaveData")

  // What Load gives: the number itself for numbers (0 when missing), else an optional record.
  template <class T>
  using Loaded = std::conditional_t<std::is_arithmetic_v<T>, T, std::optional<T>>;

  // The calls need no instance, so they also work while managers are being torn down.
  template <class T>
  static void Save(std::string_view name, const T& data) {
    StoreText(name, engine::JsonToText(data));
  }

  template <class T>
  static Loaded<T> Load(std::string_view name) {
    const std::optional<std::string> stored = GetStoredText(name);
    if (!stored || stored->empty()) return Loaded<T>{};
    const std::string& text = *stored;
    std::string error;
    std::optional<T> value = engine::JsonFromText<T>(text, &error);
    if (!value) {
      KeepUnreadable(name, text, error);
      return Loaded<T>{};
    }
    if constexpr (std::is_arithmetic_v<T>) {
      return *value;
    } else {
      return value;
    }
  }

  // The raw text under the key; empty when missing.
  static std::string GetData(std::string_view name);
  static bool Exist(std::string_view name);

 private:
  // The text under the key (empty when missing); none, logged, when the damaged store lost it.
  static std::optional<std::string> GetStoredText(std::string_view name);
  static void StoreText(std::string_view name, const std::string& text);
  static void KeepUnreadable(std::string_view name, const std::string& text, const std::string& error);
};
