#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// An empty view may carry no pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

class Store {
 public:
  ~Store() { CloseLocked(); }

  std::mutex mutex;

  bool OpenLocked(const std::string& path) {
    CloseLocked();
    failed_ = false;
    int code = TryOpen(path);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
      CloseLocked();
      MoveAside(path);
      code = TryOpen(path);
    }
    if (code != SQLITE_OK) {
      CloseLocked();
      failed_ = true;
      return false;
    }
    path_ = path;
    return true;
  }

  void CloseLocked() {
    groupDepth_ = 0;  // an open group is rolled back with the connection
    for (sqlite3_stmt** s : {&upsert_, &select_, &remove_, &clear_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
  }

  void ForgetFailure() { failed_ = false; }
  const std::string& PathLocked() const { return path_; }

  // Lazily opens the default file; a failure is not retried until the next Open or Close.
  bool Ready() {
    if (db_) return true;
    if (failed_) return false;
    return OpenLocked(Files::Join(Files::DataFolder(), "prefs.db"));
  }

  template <class BindValue>
  void Put(std::string_view key, const char* type, BindValue bindValue) {
    if (!Ready()) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    bindValue(upsert_, 3);
    Finish(upsert_, "store", key);
  }

  // Runs read(stmt) on the value column when the key holds a value of the wanted type.
  template <class Read>
  bool Fetch(std::string_view key, const char* type, int columnType, Read read) {
    if (!Ready()) return false;
    BindText(select_, 1, key);
    bool found = false;
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
      const unsigned char* stored = sqlite3_column_text(select_, 0);
      if (stored && std::string_view(reinterpret_cast<const char*>(stored)) == type &&
          sqlite3_column_type(select_, 1) == columnType) {
        read(select_, 1);
        found = true;
      }
    } else if (code != SQLITE_DONE) {
      Report("read", key);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
  }

  bool Has(std::string_view key) {
    if (!Ready()) return false;
    BindText(select_, 1, key);
    int code = sqlite3_step(select_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) Report("read", key);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return code == SQLITE_ROW;
  }

  void Remove(std::string_view key) {
    if (!Ready()) return;
    BindText(remove_, 1, key);
    Finish(remove_, "delete", key);
  }

  void Clear() {
    if (!Ready()) return;
    Finish(clear_, "delete all", {});
  }

  void BeginGroup() {
    if (groupDepth_++ == 0 && Ready()) Exec("BEGIN IMMEDIATE", "begin a group");
  }
  void EndGroup() {
    if (groupDepth_ == 0) return;
    if (--groupDepth_ == 0 && db_ && !sqlite3_get_autocommit(db_)) Exec("COMMIT", "commit a group");
  }

 private:
  int TryOpen(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) Files::CreateFolder(path.substr(0, slash));
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Fail(code, "open " + path);
    // A second process (or a previous run still closing) may hold the write lock briefly.
    sqlite3_busy_timeout(db_, 2000);
    std::string mode;
    code = sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
          if (values[0]) *static_cast<std::string*>(out) = values[0];
          return 0;
        },
        &mode, nullptr);
    if (code != SQLITE_OK) return Fail(code, "set up " + path);
    if (mode != "wal") Log::Warning("Prefs: journal mode is " + mode + ", not wal, for " + path);
    code = sqlite3_exec(db_,
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, "set up " + path);
    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (auto& s : statements) {
      code = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
      if (code != SQLITE_OK) return Fail(code, "prepare statements for " + path);
    }
    return SQLITE_OK;
  }

  int Fail(int code, const std::string& what) {
    Log::Error("Prefs: cannot " + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
    return code;
  }

  static void MoveAside(const std::string& path) {
    Log::Error("Prefs: " + path + " is not a readable database; moved aside as " + path + ".bad");
    std::rename(path.c_str(), (path + ".bad").c_str());
    for (const char* suffix : {"-wal", "-shm"}) std::remove((path + suffix).c_str());
  }

  void Finish(sqlite3_stmt* stmt, const char* what, std::string_view key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) Report(what, key);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  void Exec(const char* sql, const char* what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      Log::Error(std::string("Prefs: cannot ") + what + ": " + sqlite3_errmsg(db_));
  }

  void Report(const char* what, std::string_view key) {
    Log::Error(std::string("Prefs: cannot ") + what + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  std::string path_;
  bool failed_ = false;
  int groupDepth_ = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) { SetInt64(key, value); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  int out = defaultValue;
  s.Fetch(key, kInt, SQLITE_INTEGER, [&](sqlite3_stmt* st, int i) {
    int64_t v = sqlite3_column_int64(st, i);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
  });
  return out;
}

void Prefs::SetInt64(std::string_view key, int64_t value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Put(key, kInt, [value](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value); });
}

int64_t Prefs::GetInt64(std::string_view key, int64_t defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  int64_t out = defaultValue;
  s.Fetch(key, kInt, SQLITE_INTEGER, [&](sqlite3_stmt* st, int i) { out = sqlite3_column_int64(st, i); });
  return out;
}

void Prefs::SetFloat(std::string_view key, float value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Put(key, kFloat, [value](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, value); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  float out = defaultValue;
  s.Fetch(key, kFloat, SQLITE_FLOAT,
          [&](sqlite3_stmt* st, int i) { out = static_cast<float>(sqlite3_column_double(st, i)); });
  return out;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Put(key, kString, [value](sqlite3_stmt* st, int i) { BindText(st, i, value); });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  std::string out(defaultValue);
  s.Fetch(key, kString, SQLITE_TEXT, [&](sqlite3_stmt* st, int i) {
    const unsigned char* text = sqlite3_column_text(st, i);
    out.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(st, i)));
  });
  return out;
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Has(key);
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Remove(key);
}

void Prefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Clear();
}

void Prefs::Save() {}

void Prefs::BeginGroup() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.BeginGroup();
}

void Prefs::EndGroup() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.EndGroup();
}

bool Prefs::Open(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.OpenLocked(path);
}

void Prefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.CloseLocked();
  s.ForgetFailure();
}

std::string Prefs::Path() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.PathLocked();
}

}  // namespace engine
