#pragma once
// The persistent key-value store: one SQLite file "prefs.db" in the data folder.
// Every set is its own committed transaction (unless a group is open, below) (WAL, synchronous FULL), so a process killed right
// after a set keeps the value. Save() exists for callers that expect a flush; it has nothing to do.
// A value read with another type than it was stored with, or a missing key, gives the default.
// All calls are safe from any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);  // default when out of 32-bit range
  static void SetInt64(std::string_view key, int64_t value);
  static int64_t GetInt64(std::string_view key, int64_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Changes made while a group is open (groups nest) are committed together when the outermost
  // one closes: a process killed in between keeps none of them.
  static void BeginGroup();
  static void EndGroup();
  class Group {
   public:
    Group() { BeginGroup(); }
    ~Group() { EndGroup(); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
  };

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // The store opens DataFolder()/prefs.db on first use; tests point it elsewhere.
  // A file that is not a database is moved aside as "<file>.bad" and a fresh one is started.
  static bool Open(const std::string& path);
  static void Close();
  static std::string Path();  // the open file, empty when closed
};

}  // namespace engine
