#pragma once
// Small helpers the game's test fixtures share: log line searches, frames run until a condition,
// and a child process killed right after it wrote, to show what survives a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/storage/Prefs.h"

namespace testsupport {

inline int CountContaining(const std::vector<std::string>& lines, std::string_view part) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Runs frames (web results arrive inside them) until cond holds; false after `seconds` of real
// time, so a stuck request fails the test instead of hanging it.
template <class Cond>
bool RunFramesUntil(Cond cond, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::MainLoop::RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs `body` in a child process that is killed with SIGKILL as soon as it returns, then runs
// `restart` and opens the store again here, so only what was committed survives.
inline void RunInKilledChild(const std::string& dbPath, const std::function<void()>& body,
                             const std::function<void()>& restart) {
  engine::Prefs::Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!engine::Prefs::Open(dbPath)) _exit(2);
    body();
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  restart();
  ASSERT_TRUE(engine::Prefs::Open(dbPath));
}

}  // namespace testsupport
