/*
 * Checks the main loop: how many fixed steps a frame makes, the order of its phases, hooks that
 * change their own list, and when Run stops. A frame adds 1/60 s times the time scale, limited to
 * 1/3 s, and fixed steps of 0.02 s use up the total. Hooks are global and often hold references to
 * test locals, so tests remove them by id before returning.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class LoopTest : public EngineTest {};

class FixedCounter : public Component {
 public:
  void FixedUpdate() override {
    ++steps;
    // Read inside a fixed step, where deltaTime gives the step length and not the frame's.
    deltaSeen = Time::deltaTime();
  }
  int steps = 0;
  float deltaSeen = 0;
};

struct ScaleCase {
  float scale;
  int frames;
  int expectedSteps;
  double expectedTime;
};

class FixedStepScaleTest : public LoopTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FixedStepScaleTest, FixedStepsFollowTheTimeScale) {
  const ScaleCase& c = GetParam();
  FixedCounter* f = SceneObject::Create("f")->AddComponent<FixedCounter>();
  Time::SetTimeScale(c.scale);
  Frames(c.frames);
  EXPECT_EQ(f->steps, c.expectedSteps);
  EXPECT_EQ(Time::fixedStepCount(), c.expectedSteps);
  EXPECT_NEAR(Time::time(), c.expectedTime, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), c.frames / 60.0, 1e-9);
  // At scale 0 no step runs, and deltaSeen would still be 0.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(f->deltaSeen, 0.02f);
  }
}

// Expected time is frames / 60 x scale, and steps are that divided by 0.02. At scale 2, 60 frames
// give 2.0 s and 100 steps; at scale 1, 6 frames give 0.1 s and 5 steps.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepScaleTest,
                         ::testing::Values(ScaleCase{1, 60, 50, 1.0}, ScaleCase{2, 60, 100, 2.0},
                                           ScaleCase{0.5f, 60, 25, 0.5}, ScaleCase{0, 60, 0, 0.0},
                                           ScaleCase{1, 6, 5, 0.1}),
                         [](const auto& info) {
                           // Test names cannot contain a dot, so the scale is multiplied by ten:
                           // 0.5 becomes "scale5".
                           return "scale" + std::to_string(static_cast<int>(info.param.scale * 10)) + "_frames" +
                                  std::to_string(info.param.frames);
                         });

TEST_F(LoopTest, HugeTimeScaleIsCappedPerFrame) {
  Time::SetTimeScale(100);
  Frames(1);
  // Uncapped, the frame would be 100 / 60 = 1.67 s. With 1/3 s, 16 steps use 0.32 s and the
  // remainder is too short for another.
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(Time::fixedStepCount(), 16);  // 0.333 s of 0.02 s steps
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(LoopTest, PhasesRunInFrameOrder) {
  std::vector<std::string> order;
  struct Probe : Component {
    std::vector<std::string>* out = nullptr;
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
  };
  SceneObject* o = SceneObject::Create("probe");
  o->AddComponent<Probe>()->out = &order;
  Frames(1);  // frame 1 has no fixed step yet
  order.clear();
  std::vector<MainLoop::HookId> ids;
  // Registered in the reverse of the expected order, so the result cannot come from the order of
  // registration.
  for (auto [phase, name] : std::vector<std::pair<LoopPhase, std::string>>{
           {LoopPhase::EndFrame, "EndFrame"},
           {LoopPhase::Render, "Render"},
           {LoopPhase::AfterLateUpdate, "AfterLateUpdate"},
           {LoopPhase::AfterUpdate, "AfterUpdate"},
           {LoopPhase::AfterFixedStep, "AfterFixedStep"},
           {LoopPhase::PhysicsDispatch, "PhysicsDispatch"},
           {LoopPhase::PhysicsStep, "PhysicsStep"},
           {LoopPhase::BeginFrame, "BeginFrame"}})
    ids.push_back(MainLoop::AddHook(phase, [&order, name] { order.push_back(name); }));
  // The probe still runs through the coming frame and is gone after it, so nothing keeps a pointer
  // to the local list.
  Destroy(o);
  Frames(1);
  for (auto id : ids) MainLoop::RemoveHook(id);
  EXPECT_EQ(order, (std::vector<std::string>{"BeginFrame", "PhysicsStep", "PhysicsDispatch", "FixedUpdate",
                                             "AfterFixedStep", "Update", "AfterUpdate", "LateUpdate",
                                             "AfterLateUpdate", "Render", "EndFrame"}));
}

TEST_F(LoopTest, HooksRunByOrderAndMayChangeTheListWhileRunning) {
  std::vector<int> calls;
  // Both are captured by reference, because their ids are known only after the first hook is
  // defined. 0 stands for not yet added.
  MainLoop::HookId second = 0, added = 0;
  const auto first = MainLoop::AddHook(LoopPhase::AfterUpdate, [&] {
    calls.push_back(1);
    MainLoop::RemoveHook(second);
    if (!added) added = MainLoop::AddHook(LoopPhase::AfterUpdate, [&] { calls.push_back(3); }, -5);
  }, 0);
  second = MainLoop::AddHook(LoopPhase::AfterUpdate, [&] { calls.push_back(2); }, 1);
  const auto early = MainLoop::AddHook(LoopPhase::AfterUpdate, [&] { calls.push_back(0); }, -1);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<int>{0, 1}));  // the removed hook did not run, the new one waits
  calls.clear();
  Frames(1);
  // The hook added last has order -5, so it now runs ahead of -1 and 0.
  EXPECT_EQ(calls, (std::vector<int>{3, 0, 1}));
  for (auto id : {first, early, added}) MainLoop::RemoveHook(id);
  calls.clear();
  Frames(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LoopTest, RunStopsAtFrameLimitOrQuit) {
  MainLoop::Run(7);
  EXPECT_EQ(Time::frameCount(), 7);
  const auto id = MainLoop::AddHook(LoopPhase::EndFrame, [] {
    if (Time::frameCount() == 10) MainLoop::Quit();
  });
  // A negative limit means no limit. Counting goes on from frame 7 until the hook quits at frame
  // 10.
  MainLoop::Run(-1);
  MainLoop::RemoveHook(id);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_TRUE(MainLoop::QuitRequested());
  MainLoop::ResetWorld();
  EXPECT_FALSE(MainLoop::QuitRequested());
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(LoopTest, ResetWorldDestroysEverythingAndRunsResetHooks) {
  SceneObject* kept = SceneObject::Create("kept");
  DontDestroyOnLoad(kept);
  Ref<SceneObject> r = kept;
  int resets = 0;
  const auto id = MainLoop::AddHook(LoopPhase::WorldReset, [&] { ++resets; });
  MainLoop::ResetWorld();
  MainLoop::RemoveHook(id);
  // DontDestroyOnLoad does not protect an object from a world reset.
  EXPECT_FALSE(r);
  EXPECT_EQ(resets, 1);
}

}  // namespace
