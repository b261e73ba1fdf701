// A reward is saved the moment it is granted, before anything shows it: the real game wins a
// level whose first win fills the bar of finished levels, and is killed with SIGKILL as soon as
// the bar's diamonds are in its preference file. They are still there afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records/DataGameProgress.h"
#include "engine/core/MainLoop.h"
#include "engine/storage/Prefs.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kStartCoins = 300;
constexpr int kFullBarReward = 50;

// The stored value of a key, read by another connection while the game writes.
std::optional<std::string> StoredText(const fs::path& db, const char* key) {
  sqlite3* conn = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(conn, 50);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(conn);
  return out;
}

int StoredCoins(const fs::path& db) {
  const std::optional<std::string> text = StoredText(db, "UserData");
  if (!text) return -1;
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  return j.is_object() && j.contains("coins") ? j["coins"].get<int>() : -1;
}

TEST(GrantBeforeShow, ABarRewardKilledRightAfterItsGrantIsKept) {
  const fs::path dir = fs::path(PLINKORA_BINARY_DIR) / "scenario-tmp" / "grant-kill";
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path db = dir / "data" / "prefs.db";

  // Levels 2 to 10 already finished: winning level 1 for the first time makes ten in a row.
  engine::MainLoop::ResetWorld();
  ASSERT_TRUE(engine::Prefs::Open(db.string()));
  for (int level = 2; level <= 10; ++level) DataGameProgress::Instance()->FinishLevel(level, 100, 1, false);
  engine::MainLoop::ResetWorld();
  engine::Prefs::Close();

  // Shots off the side walls that clear the first level (seed 3).
  std::ofstream script(dir / "win.txt");
  const int xs[] = {160, 680, 100, 280, 100, 560, 560, 560, 500, 220, 100, 560, 40, 500, 500, 680, 40, 560, 280, 220,
                    680, 100, 440, 40,  40,  40,  620, 40,  500, 220, 500, 40,  620, 220, 560, 560, 620, 220, 440, 220};
  int f = 30;
  for (int x : xs) {
    script << f << " down 360 640\n" << f + 2 << " move " << x << " 560\n" << f + 4 << " up " << x << " 560\n";
    f += 420;
  }
  script.close();

  const std::string exe = PLINKORA_GAME_EXE;
  std::vector<std::string> args = {exe,          "--headless", "--level",  "1",
                                   "--seed",     "3",          "--frames", std::to_string(f + 600),
                                   "--data-dir", (dir / "data").string(), "--script", (dir / "win.txt").string(),
                                   "--log",      (dir / "log.txt").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);

  bool granted = false, exited = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    if (StoredCoins(db) >= kStartCoins + kFullBarReward) {
      granted = true;
      kill(pid, SIGKILL);
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!exited) {
    if (!granted) kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  ASSERT_TRUE(granted) << "the game ended without the bar reward being saved";

  // The killed game left the reward, the won level and its record behind.
  EXPECT_GE(StoredCoins(db), kStartCoins + kFullBarReward);
  engine::MainLoop::ResetWorld();
  ASSERT_TRUE(engine::Prefs::Open(db.string()));
  EXPECT_EQ(DataGameProgress::Instance()->GetAllFinishLevelCount(), 10);
  engine::MainLoop::ResetWorld();
  engine::Prefs::Close();
}

}  // namespace
