/*
 * Exercises Prefs, a process-wide key and value store kept in an SQLite file, through its static
 * calls and also from behind its back. The fixture opens it on a new file before each test and
 * closes it afterwards. Some tests look at the rows or lock the file through a connection of their
 * own, others kill a child process in the middle of its work or damage the file between Close and
 * Open. Whatever is read after reopening must have come from the file, which is how lasting values
 * are told from ones in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TestSupport.h"
#include "tests/support/Helpers.h"

using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Prefs::Open(DbPath())); }
  // TearDown runs before folder_ is destroyed, so the store is closed by the time its files are
  // removed.
  void TearDown() override { Prefs::Close(); }
  std::string DbPath() const { return folder_ / "prefs.db"; }

  // Rows as SQLite holds them: key, type, and the storage class of the value.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    // A second, read-only connection sees what has been committed to the file, not what Prefs may
    // hold in memory.
    EXPECT_EQ(sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM prefs ORDER BY key", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      // The pointer from SQLite is valid only until the next step, so each column is copied into a
      // string.
      for (int i = 0; i < 3; ++i) row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
  }

  testutil::TempFolder folder_;
};

TEST_F(PrefsTest, ValuesSetByAProcessKilledRightAfterSurvive) {
  Prefs::Close();  // the child opens its own connection; none may cross the fork
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The exit codes tell the parent what went wrong: 2 for a failed open, 3 if the kill did not
    // take effect.
    if (!Prefs::Open(DbPath())) _exit(2);
    Prefs::SetInt("coins", 1234);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("UserData", R"({"coins":1234,"nowDay":27})");
    Prefs::SetInt("coins", 1235);
    // SIGKILL cannot be caught, so neither Close nor any destructor runs. The values have to be in
    // the file by the time each Set returns.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(Prefs::Open(DbPath()));
  EXPECT_EQ(Prefs::GetInt("coins", -1), 1235);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volume", -1), 0.75f);
  EXPECT_EQ(Prefs::GetString("UserData", "none"), R"({"coins":1234,"nowDay":27})");
}

// A group is all or nothing: killed inside it (the inner group closed, the outer one not) the
// process keeps none of its changes; closed, every change is kept.
TEST_F(PrefsTest, AGroupIsKeptWholeOrNotAtAll) {
  Prefs::SetInt("coins", 10);
  // The unclosed group goes first: it must leave coins at 10 and no stamp, which is also the state
  // that the second round starts from.
  for (const bool closeGroup : {false, true}) {
    SCOPED_TRACE(closeGroup ? "group closed" : "killed inside the group");
    testsupport::RunInKilledChild(
        DbPath(),
        [&] {
          Prefs::BeginGroup();
          {
            // Ends at the brace below, while the outer group is still open. If the inner end
            // committed, coins would be 20 after the kill. The outer group uses explicit calls so
            // that one round can leave it open.
            Prefs::Group inner;
            Prefs::SetInt("coins", 20);
          }
          Prefs::SetString("stamp", "today");
          EXPECT_EQ(Prefs::GetInt("coins"), 20) << "read back inside the group";
          if (closeGroup) Prefs::EndGroup();
        },
        [] {});
    EXPECT_EQ(Prefs::GetInt("coins"), closeGroup ? 20 : 10);
    EXPECT_EQ(Prefs::GetString("stamp", "none"), closeGroup ? "today" : "none");
  }
}

TEST_F(PrefsTest, RowsKeepTheirTypeNameAndStorageClass) {
  Prefs::SetInt("i", 7);
  Prefs::SetFloat("f", 1.5f);
  // An empty string has to be stored as text and not as NULL, which the storage class shows.
  Prefs::SetString("s", "");
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"f", "float", "real"}, {"i", "int", "integer"}, {"s", "string", "text"}}));
}

TEST_F(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
  struct Case {
    const char* what;
    std::function<void()> store;
  };
  // All three store under the same key, so each round also replaces a value of another type. The 5
  // could be converted between the types, yet a read of another type gives the default while the
  // key still exists.
  const std::vector<Case> cases = {
      {"int", [] { Prefs::SetInt("k", 5); }},
      {"float", [] { Prefs::SetFloat("k", 5.0f); }},
      {"string", [] { Prefs::SetString("k", "5"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.store();
    const std::string type = c.what;
    EXPECT_EQ(Prefs::GetInt("k", -9), type == "int" ? 5 : -9);
    EXPECT_EQ(Prefs::GetFloat("k", -9.0f), type == "float" ? 5.0f : -9.0f);
    EXPECT_EQ(Prefs::GetString("k", "dflt"), type == "string" ? "5" : "dflt");
    EXPECT_TRUE(Prefs::HasKey("k"));
  }
}

TEST_F(PrefsTest, MissingKeysAndDeletionsGiveDefaults) {
  EXPECT_EQ(Prefs::GetInt("nothing", 42), 42);
  EXPECT_EQ(Prefs::GetString("nothing", "d"), "d");
  EXPECT_FALSE(Prefs::HasKey("nothing"));

  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("b", 0), 2);
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  // The file itself must be empty, not just the answers from Prefs.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(PrefsTest, EmptyTextIsAValueNotAMissingKey) {
  // The key is empty as well, and both are legal. The default differs from the stored text, so the
  // two outcomes can be told apart.
  Prefs::SetString("", "");
  EXPECT_TRUE(Prefs::HasKey(""));
  EXPECT_EQ(Prefs::GetString("", "default"), "");
}

TEST_F(PrefsTest, IntOutsideThirtyTwoBitsReadsAsDefaultButKeepsItsSixtyFourBits) {
  const int64_t big = 5'000'000'000LL;
  Prefs::SetInt64("t", big);
  // 5000000000 is above 2147483647, and cutting it to 32 bits would give 705032704. The default
  // comes back instead, and the stored value stays whole.
  EXPECT_EQ(Prefs::GetInt("t", -1), -1);
  EXPECT_EQ(Prefs::GetInt64("t", 0), big);
  Prefs::SetInt("t", -2147483647 - 1);
  EXPECT_EQ(Prefs::GetInt("t", 0), -2147483647 - 1);
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "a'b", "\"quoted\"", "x'); DROP TABLE prefs; --", "' OR '1'='1", "LVUnfinish:{0}:{1}", "%_*", "ключ"};
  // Each key holds the next key as its value and the last holds the first, so awkward text passes
  // through both columns and a mixed-up row shows.
  for (size_t i = 0; i < keys.size(); ++i) Prefs::SetString(keys[i], keys[(i + 1) % keys.size()]);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(Prefs::GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]);
  }
  // "a" would exist if the quote had cut "a'b" short, and "%" would be found if keys were matched
  // as patterns.
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("%"));
  EXPECT_EQ(Rows().size(), keys.size());
}

TEST_F(PrefsTest, StoringAnotherTypeUnderAKeyReplacesIt) {
  Prefs::SetInt("k", 3);
  Prefs::SetString("k", "three");
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);
  EXPECT_EQ(Prefs::GetString("k"), "three");
  // The type is not part of a row's identity, so one row remains.
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(PrefsTest, AFileThatIsNotADatabaseIsMovedAsideAndReplaced) {
  Prefs::Close();
  {
    // The inner block closes the stream, so the bytes are in the file before Prefs opens it.
    std::ofstream garbage(DbPath(), std::ios::binary);
    garbage << std::string(4096, 'g');
  }
  testutil::LogCapture log;
  ASSERT_TRUE(Prefs::Open(DbPath()));
  Prefs::SetInt("fresh", 1);
  EXPECT_EQ(Prefs::GetInt("fresh", 0), 1);
  EXPECT_EQ(engine::Files::ReadText(DbPath() + ".bad1"), std::string(4096, 'g'));
  EXPECT_TRUE(log.Contains("moved aside"));
}

// Damage to the key index made records read as missing, and the managers then saved their
// defaults over them: the quick check at open finds it and the rows come back through the table.
TEST_F(PrefsTest, ADamagedKeyIndexIsFoundAtOpenAndEveryRowKept) {
  // Thirty records and the wallet make the 31 named in the log line below. The letter follows from
  // the number: record29 holds 'd', as 29 % 26 is 3.
  for (int i = 0; i < 30; ++i) Prefs::SetString("record" + std::to_string(i), std::string(50, 'a' + i % 26));
  Prefs::SetInt("wallet", 12345);
  Prefs::Close();
  int indexPage = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // rootpage is the number of the page where the index starts, which tells the code below where
    // to write.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    indexPage = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  {
    std::fstream f(DbPath(), std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1, so with pages of 4096 bytes page 3 starts at 8192. The extra 8
    // skips the header of a leaf page, and the 2000 bytes end within that page, so the table's own
    // pages are untouched.
    f.seekp(static_cast<std::streamoff>(indexPage - 1) * 4096 + 8);
    f << std::string(2000, '\x7f');
  }
  testutil::LogCapture log;
  ASSERT_TRUE(Prefs::Open(DbPath()));
  EXPECT_TRUE(log.Contains("quick check of " + DbPath() + " failed"));
  // The default is 300, so a lost record could not pass for the stored one.
  EXPECT_EQ(Prefs::GetInt("wallet", 300), 12345);
  EXPECT_EQ(Prefs::GetString("record29"), std::string(50, 'a' + 29 % 26));
  EXPECT_TRUE(engine::Files::IsFile(DbPath() + ".bad1"));
  EXPECT_TRUE(log.Contains("31 readable records carried into a fresh store"));
}

// Each damage keeps its own copy of the damaged file, and a cut file gives back what it still holds.
TEST_F(PrefsTest, CutFilesKeepTheirReadableRowsAndEveryDamagedCopy) {
  // Forty values of 1500 bytes take up many pages, so the cut below loses some rows and leaves
  // others.
  const std::string big(1500, 'v');
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 40; ++i) Prefs::SetString("r" + std::to_string(i), big);
    Prefs::Close();
    const auto size = std::filesystem::file_size(DbPath());
    std::filesystem::resize_file(DbPath(), size * 3 / 4);
    ASSERT_TRUE(Prefs::Open(DbPath()));
    int readable = 0;
    // Adds one for each value that comes back whole. Which rows survive depends on the page
    // layout, so the check below asks for more than ten and not for an exact number.
    for (int i = 0; i < 40; ++i) readable += Prefs::GetString("r" + std::to_string(i)) == big;
    EXPECT_GT(readable, 10);
    // Round 3 expects .bad1 to .bad3 and no .bad4: an earlier copy is not overwritten, and one
    // opening makes one copy.
    for (int kept = 1; kept <= round; ++kept) EXPECT_TRUE(engine::Files::IsFile(DbPath() + ".bad" + std::to_string(kept)));
    EXPECT_FALSE(engine::Files::Exists(DbPath() + ".bad" + std::to_string(round + 1)));
  }
}

// A store that cannot take writes: play goes on from memory, the player is told once, and the
// next save writes everything.
TEST_F(PrefsTest, WritesTheFileRefusesStayInMemoryAndAreSavedOnTheNextTry) {
  int told = 0;
  Prefs::SetWriteProblemHandler([&] { ++told; });
  Prefs::SetInt("before", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  // The other connection holds the whole database until its ROLLBACK, so writes from Prefs are
  // refused meanwhile.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  testutil::LogCapture log;
  Prefs::SetInt("wallet", 12345);
  Prefs::SetString("name", "kept");
  Prefs::DeleteKey("before");
  // Three changes were refused, but the handler ran once.
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(log.Contains("the store cannot be written"));
  EXPECT_TRUE(Prefs::HasUnsavedChanges());
  EXPECT_EQ(Prefs::GetInt("wallet"), 12345);
  EXPECT_EQ(Prefs::GetString("name"), "kept");
  // The file still holds this key, so the deletion must be remembered in memory and hide the row
  // until it can be written.
  EXPECT_FALSE(Prefs::HasKey("before"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Prefs::Save();
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
  // The handler refers to the local variable told, so it is taken away before the test ends.
  Prefs::SetWriteProblemHandler(nullptr);
  // Closing drops what is in memory, so the checks after reopening read the file.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(DbPath()));
  EXPECT_EQ(Prefs::GetInt("wallet"), 12345);
  EXPECT_EQ(Prefs::GetString("name"), "kept");
  EXPECT_FALSE(Prefs::HasKey("before"));
  EXPECT_EQ(told, 1);
}

TEST(PrefsDefaultFile, OpensPrefsDbInTheDataFolderOnFirstUse) {
  testutil::TempFolder folder;
  engine::AppConfig saved = engine::AppConfig::Current();
  engine::AppConfig::Current().dataDir = folder / "data";
  // Ends any store still open, so that the next Set has to open one from the settings by itself.
  Prefs::Close();
  Prefs::SetInt("first", 11);
  EXPECT_EQ(Prefs::Path(), folder / "data/prefs.db");
  Prefs::Close();
  // Opened by its full path this time, which shows that the first write did go to that file.
  ASSERT_TRUE(Prefs::Open(folder / "data/prefs.db"));
  EXPECT_EQ(Prefs::GetInt("first", 0), 11);
  Prefs::Close();
  engine::AppConfig::Current() = saved;
}

}  // namespace
