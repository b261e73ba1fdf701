#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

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
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || (code == SQLITE_OK && !QuickCheck(path))) {
      Salvage(path);
      code = TryOpen(path);
    }
    if (code != SQLITE_OK) {
      CloseLocked();
      failed_ = true;
      wantedPath_ = path;
      return false;
    }
    path_ = path;
    wantedPath_ = path;
    return true;
  }

  void CloseLocked() {
    for (sqlite3_stmt** s : {&upsert_, &select_, &remove_, &clear_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
  }

  void ForgetFailure() {
    failed_ = false;
    groupDepth_ = 0;  // an open group is dropped with the store
    wantedPath_.clear();
    unsaved_.clear();
    clearUnsaved_ = false;
    told_ = false;
  }
  const std::string& PathLocked() const { return path_; }
  bool HasUnsaved() const { return clearUnsaved_ || !unsaved_.empty(); }

  // Whether the file would take a write now (takes the write lock and lets it go).
  bool CanWrite() {
    if (HasUnsaved() || !Ready(true)) return false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
  }

  // Lazily opens the default file. A failed open is tried again at the next write, not at reads.
  bool Ready(bool writing = false) {
    if (db_) return true;
    if (failed_ && !writing) return false;
    return OpenLocked(wantedPath_.empty() ? Files::Join(Files::DataFolder(), "prefs.db") : wantedPath_);
  }

  // A value as stored: its type name and the value column.
  using Value = std::variant<int64_t, double, std::string>;
  struct Row {
    std::string type;
    Value value;
  };

  // Writes go to the file; when it cannot take them they are kept in memory (reads see them) and
  // every later write tries the file again with everything kept. True the first time since the
  // store opened that a write could not be saved, so the caller tells the player once.
  bool Put(std::string_view key, const char* type, Value value) {
    unsaved_[std::string(key)] = Row{type, std::move(value)};
    return Flush();
  }

  bool Remove(std::string_view key) {
    unsaved_[std::string(key)] = std::nullopt;
    return Flush();
  }

  bool Clear() {
    unsaved_.clear();
    clearUnsaved_ = true;
    return Flush();
  }

  // Writes made while a group is open wait in memory and go to the file together when the
  // outermost group closes.
  void BeginGroup() { ++groupDepth_; }
  bool EndGroup() {
    if (groupDepth_ == 0) return false;
    return --groupDepth_ == 0 && Flush();
  }

  bool Flush() {
    if (groupDepth_ > 0 || !HasUnsaved()) return false;
    if (Ready(true) && WriteUnsaved()) {
      if (told_) Log::Write("Prefs: the store takes writes again; everything kept in memory is saved");
      unsaved_.clear();
      clearUnsaved_ = false;
      told_ = false;
      return false;
    }
    return TellOnce();
  }

  bool TellOnce() {
    if (told_) return false;
    told_ = true;
    Log::Error("Prefs: the store cannot be written; play goes on from memory and the next save tries again");
    return true;
  }

  enum class Read { Found, Missing, Unreadable };

  // Runs read(value) when the key holds a value of the wanted type. A read the damaged file
  // cannot answer rebuilds the store from what it can still read and asks once more.
  template <class ReadValue>
  Read Fetch(std::string_view key, const char* type, ReadValue read) {
    Read result = Lookup(key, type, read);
    if (result == Read::Unreadable && db_ && !path_.empty()) {
      const std::string path = path_;
      Log::Error("Prefs: reading \"" + std::string(key) + "\" found " + path + " damaged");
      CloseLocked();
      Salvage(path);
      if (TryOpen(path) == SQLITE_OK) {
        path_ = path;
        result = Lookup(key, type, read);
        // What the damage took is unreadable, not missing: the kept copy may still hold it.
        if (result == Read::Missing) result = Read::Unreadable;
      } else {
        CloseLocked();
        failed_ = true;
      }
    }
    return result;
  }

  bool Has(std::string_view key) {
    bool found = false;
    Fetch(key, nullptr, [&](const Row&) { found = true; });
    return found;
  }

 private:
  template <class ReadValue>
  Read Lookup(std::string_view key, const char* type, ReadValue read) {
    auto take = [&](const Row& row) {
      if (type && row.type != type) return Read::Missing;
      read(row);
      return Read::Found;
    };
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second ? take(*it->second) : Read::Missing;
    if (clearUnsaved_ || !Ready()) return Read::Missing;
    BindText(select_, 1, key);
    Read result = Read::Missing;
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
      if (std::optional<Row> row = RowAt(select_, 0)) result = take(*row);
    } else if (code != SQLITE_DONE) {
      Report("read", key);
      result = Read::Unreadable;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
  }

  // The row's type name and value from columns at, at + 1; none when the value column does not
  // hold what its type name says.
  static std::optional<Row> RowAt(sqlite3_stmt* stmt, int at) {
    const unsigned char* stored = sqlite3_column_text(stmt, at);
    if (!stored) return std::nullopt;
    Row row{reinterpret_cast<const char*>(stored), int64_t{0}};
    const int column = sqlite3_column_type(stmt, at + 1);
    if (row.type == kInt && column == SQLITE_INTEGER) {
      row.value = static_cast<int64_t>(sqlite3_column_int64(stmt, at + 1));
    } else if (row.type == kFloat && column == SQLITE_FLOAT) {
      row.value = sqlite3_column_double(stmt, at + 1);
    } else if (row.type == kString && column == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(stmt, at + 1);
      row.value = std::string(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<size_t>(sqlite3_column_bytes(stmt, at + 1)));
    } else {
      return std::nullopt;
    }
    return row;
  }

  static void Bind(sqlite3_stmt* stmt, int index, const Value& value) {
    if (auto* i = std::get_if<int64_t>(&value)) sqlite3_bind_int64(stmt, index, *i);
    else if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(stmt, index, *d);
    else BindText(stmt, index, std::get<std::string>(value));
  }

  // Everything kept in memory, in one transaction: all of it or none.
  bool WriteUnsaved() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Report("begin a write", {});
      return false;
    }
    bool ok = !clearUnsaved_ || Step(clear_, "delete all", {});
    for (const auto& [key, row] : unsaved_) {
      if (!ok) break;
      BindText(row ? upsert_ : remove_, 1, key);
      if (row) {
        sqlite3_bind_text(upsert_, 2, row->type.c_str(), -1, SQLITE_TRANSIENT);
        Bind(upsert_, 3, row->value);
      }
      ok = Step(row ? upsert_ : remove_, row ? "store" : "delete", key);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) Report("commit", {});
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  bool QuickCheck(const std::string& path) {
    std::string verdict;
    int code = sqlite3_exec(
        db_, "PRAGMA quick_check(1)",
        [](void* out, int, char** values, char**) {
          if (values[0]) *static_cast<std::string*>(out) = values[0];
          return 0;
        },
        &verdict, nullptr);
    if (code == SQLITE_OK && verdict == "ok") return true;
    Log::Error("Prefs: quick check of " + path + " failed: " + (code == SQLITE_OK ? verdict : sqlite3_errmsg(db_)));
    return false;
  }

  // Every row the damaged file still gives, read through the table itself (the key index may be
  // what is damaged), from both ends so damage in the middle costs only the rows it holds.
  std::map<std::string, Row, std::less<>> ReadableRows(const std::string& path) {
    std::map<std::string, Row, std::less<>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      // A cut file is refused whole unless its header's page count may be wrong.
      sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
      for (const char* sql : {"SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid",
                              "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid DESC"}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) break;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          const unsigned char* key = sqlite3_column_text(stmt, 0);
          std::optional<Row> row = RowAt(stmt, 1);
          if (key && row)
            rows.try_emplace(std::string(reinterpret_cast<const char*>(key),
                                         static_cast<size_t>(sqlite3_column_bytes(stmt, 0))),
                             std::move(*row));
        }
        sqlite3_finalize(stmt);
      }
    }
    sqlite3_close_v2(db);
    return rows;
  }

  // The damaged file (with its log) is kept beside the store under the next free numbered name;
  // the store starts again with every row that could be read.
  void Salvage(const std::string& path) {
    CloseLocked();
    std::map<std::string, Row, std::less<>> rows = ReadableRows(path);
    std::string kept;
    for (int n = 1;; ++n) {
      kept = path + ".bad" + std::to_string(n);
      if (!Files::Exists(kept) && !Files::Exists(kept + "-wal")) break;
    }
    std::rename(path.c_str(), kept.c_str());
    std::rename((path + "-wal").c_str(), (kept + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    Log::Error("Prefs: " + path + " is damaged; moved aside as " + kept + ", " + std::to_string(rows.size()) +
               " readable records carried into a fresh store");
    if (TryOpen(path) == SQLITE_OK) {
      for (auto& [key, row] : rows) unsaved_.try_emplace(key, std::move(row));
      if (WriteUnsaved()) unsaved_.clear();
      else Log::Error("Prefs: the readable records could not be written to the fresh store; they are kept in memory");
    }
    CloseLocked();
  }

  bool Step(sqlite3_stmt* stmt, const char* what, std::string_view key) {
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Report(what, key);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
  }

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

  void Report(const char* what, std::string_view key) {
    Log::Error(std::string("Prefs: cannot ") + what + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  std::string path_;
  std::string wantedPath_;  // what the last Open asked for, tried again at the next write
  bool failed_ = false;
  // Writes the file has not taken yet (none: deleted), and whether everything was deleted first.
  std::map<std::string, std::optional<Row>, std::less<>> unsaved_;
  bool clearUnsaved_ = false;
  bool told_ = false;  // the failure to write has been reported since the last success
  int groupDepth_ = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::function<void()>& WriteProblemHandler() {
  static std::function<void()> handler;
  return handler;
}

// The handler runs outside the lock: it may show a dialog that reads settings.
template <class Change>
void Write(Change change) {
  Store& s = TheStore();
  bool tell = false;
  {
    std::lock_guard lock(s.mutex);
    tell = change(s);
  }
  if (tell && WriteProblemHandler()) WriteProblemHandler()();
}

// The stored value when the key holds one of the wanted type.
template <class T>
std::optional<T> Get(std::string_view key, const char* type, Prefs::ReadStatus* status = nullptr) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  std::optional<T> out;
  Store::Read r = s.Fetch(key, type, [&](const Store::Row& row) {
    if (const T* v = std::get_if<T>(&row.value)) out = *v;
  });
  if (status)
    *status = r == Store::Read::Unreadable ? Prefs::ReadStatus::Unreadable
              : out                       ? Prefs::ReadStatus::Found
                                          : Prefs::ReadStatus::Missing;
  return out;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) { SetInt64(key, value); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  std::optional<int64_t> v = Get<int64_t>(key, kInt);
  if (v && *v >= std::numeric_limits<int>::min() && *v <= std::numeric_limits<int>::max()) return static_cast<int>(*v);
  return defaultValue;
}

void Prefs::SetInt64(std::string_view key, int64_t value) {
  Write([&](Store& s) { return s.Put(key, kInt, value); });
}

int64_t Prefs::GetInt64(std::string_view key, int64_t defaultValue) {
  return Get<int64_t>(key, kInt).value_or(defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Write([&](Store& s) { return s.Put(key, kFloat, static_cast<double>(value)); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  std::optional<double> v = Get<double>(key, kFloat);
  return v ? static_cast<float>(*v) : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Write([&](Store& s) { return s.Put(key, kString, std::string(value)); });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, kString).value_or(std::string(defaultValue));
}

std::optional<std::string> Prefs::ReadString(std::string_view key, ReadStatus& status) {
  return Get<std::string>(key, kString, &status);
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Has(key);
}

void Prefs::DeleteKey(std::string_view key) {
  Write([&](Store& s) { return s.Remove(key); });
}

void Prefs::DeleteAll() {
  Write([](Store& s) { return s.Clear(); });
}

void Prefs::Save() {
  Write([](Store& s) { return s.Flush(); });
}

void Prefs::BeginGroup() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.BeginGroup();
}

void Prefs::EndGroup() {
  Write([](Store& s) { return s.EndGroup(); });
}

bool Prefs::HasUnsavedChanges() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.HasUnsaved();
}

bool Prefs::CheckWritable() {
  bool writable = true;
  Write([&](Store& s) {
    writable = s.CanWrite();
    return !writable && s.TellOnce();
  });
  return writable;
}

void Prefs::SetWriteProblemHandler(std::function<void()> handler) { WriteProblemHandler() = std::move(handler); }

bool Prefs::Open(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.ForgetFailure();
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
