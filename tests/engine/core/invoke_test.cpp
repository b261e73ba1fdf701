/*
 * Covers delayed calls made by operation name, and direct calls through the same registered names.
 * Opener's operations append to a shared list, so a test sees which calls ran and in what order.
 * The fixture uses the virtual clock, where a frame is 1/60 s, which lets delays be counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Opener : public Component {
 public:
  void Open() { calls.push_back("open " + name()); }
  void Close() { calls.push_back("close " + name()); }
};
// Has no registered operations, so looking up "Open" on it must fail.
class Other : public Component {};

ENGINE_REGISTER_OPERATION(Opener, Open)
ENGINE_REGISTER_OPERATION(Opener, Close)

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::SetVirtualClock(true);
    MainLoop::ResetWorld();
    calls.clear();
    Log::SetStderr(false);
  }
  void TearDown() override {
    // The time scale is global, and one test doubles it.
    Time::SetTimeScale(1);
    MainLoop::ResetWorld();
    Log::SetSink(nullptr);
    Log::SetStderr(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::RunFrame();
  }
};

TEST_F(InvokeTest, RunsAfterScaledSecondsInDueOrder) {
  auto* a = SceneObject::Create("a")->AddComponent<Opener>();
  Invoke(a, "Close", 0.5f);
  Invoke(a, "Open", 0.2f);
  EXPECT_TRUE(IsInvoking(a, "Open"));
  Frames(11);  // 0.183 s
  EXPECT_TRUE(calls.empty());
  // 13 frames make 0.217 s, past the 0.2 s of Open but short of the 0.5 s of Close.
  Frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"open a"});
  EXPECT_FALSE(IsInvoking(a, "Open"));
  EXPECT_TRUE(IsInvoking(a));
  // Double speed halves the real wait of the rest.
  Time::SetTimeScale(2);
  // 0.217 s plus 9 frames of 2/60 s is 0.517 s. Eight frames would stop at 0.483 s.
  Frames(9);
  EXPECT_EQ(calls, (std::vector<std::string>{"open a", "close a"}));
  EXPECT_FALSE(IsInvoking(a));
}

TEST_F(InvokeTest, CancelAndDestroyStopPendingCalls) {
  auto* a = SceneObject::Create("a")->AddComponent<Opener>();
  auto* b = SceneObject::Create("b")->AddComponent<Opener>();
  Invoke(a, "Open", 0.1f);
  Invoke(a, "Close", 0.1f);
  Invoke(b, "Open", 0.1f);
  CancelInvoke(a, "Open");
  EXPECT_FALSE(IsInvoking(a, "Open"));
  EXPECT_TRUE(IsInvoking(a, "Close"));
  // Takes effect at the end of the next frame, well before b's call is due at 0.1 s.
  Destroy(b->gameObject());
  Frames(10);
  EXPECT_EQ(calls, std::vector<std::string>{"close a"});
  Invoke(a, "Open", 1);
  CancelInvoke(a);
  // 70 frames are 1.17 s, so the cancelled one-second call would have run by now.
  Frames(70);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokeTest, UnknownNameOrWrongClassSchedulesNothing) {
  std::vector<std::string> lines;
  Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  auto* o = SceneObject::Create("o")->AddComponent<Other>();
  Invoke(o, "Open", 0);
  auto* a = SceneObject::Create("a")->AddComponent<Opener>();
  Invoke(a, "Missing", 0);
  EXPECT_FALSE(IsInvoking(o));
  EXPECT_FALSE(IsInvoking(a));
  EXPECT_FALSE(Operations::Call(o, "Open"));
  EXPECT_TRUE(Operations::Call(a, "Open"));
  EXPECT_TRUE(Operations::CallOnObject(a->gameObject(), "Close"));
  EXPECT_EQ(calls, (std::vector<std::string>{"open a", "close a"}));
  EXPECT_FALSE(lines.empty());
}

}  // namespace
