#pragma once
// The persistent key-value store: one SQLite file "prefs.db" in the data folder.
// Every set is its own committed transaction (unless a group is open, below) (WAL, synchronous
// FULL), so a process killed right after a set keeps the value. A value read with another type than it was stored with, or a
// missing key, gives the default. All calls are safe from any thread.
//
// Damage: the file is quick-checked when it opens, and a read that finds it damaged rebuilds it
// too: every row still readable goes into a fresh file and the damaged one is kept beside it as
// "<file>.bad1", "<file>.bad2", ... (never overwriting an earlier one).
// A file that cannot take writes (read-only, locked, full): the values stay in memory, reads see
// them, every later set or Save tries the file again with all of them, and the write-problem
// handler hears about it once until a write succeeds again.
#include <cstdint>
#include <functional>
#include <optional>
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

  // Whether a missing text is missing or could not be read from a damaged file.
  enum class ReadStatus { Found, Missing, Unreadable };
  static std::optional<std::string> ReadString(std::string_view key, ReadStatus& status);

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
  static void Save();  // tries again to write what the file did not take
  static bool HasUnsavedChanges();
  // Whether the store takes writes now; when not, the write-problem handler hears it (once).
  static bool CheckWritable();
  // Runs on the calling thread when a write first fails since the store opened or last wrote.
  static void SetWriteProblemHandler(std::function<void()> handler);

  // The store opens DataFolder()/prefs.db on first use; tests point it elsewhere.
  // A file that is not a database, or fails the quick check, is rebuilt as above.
  static bool Open(const std::string& path);
  static void Close();
  static std::string Path();  // the open file, empty when closed
};

}  // namespace engine
