/*
 * Runs coroutine sequences frame by frame and checks when each body resumes, stops and gives back
 * its coroutine frame. The bodies write texts or frame numbers through references into variables
 * owned by the test, so those must outlive the sequence. A start runs the body up to its first
 * wait, and Frames then drives the rest, with 60 frames to the second. Probes placed in the bodies
 * count live coroutine frames, and the fixture's teardown requires that count and the number of
 * running sequences to be zero.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"

using namespace engine;

namespace {

// Counts live coroutine frames: a local of this type dies only when its frame is freed.
int gAliveLocals = 0;
struct FrameProbe {
  FrameProbe() { ++gAliveLocals; }
  ~FrameProbe() { --gAliveLocals; }
  // A copy would run the destructor without a matching increment and push the count below the
  // truth.
  FrameProbe(const FrameProbe&) = delete;
};

class Host : public Component {};

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gAliveLocals = 0;
    host = SceneObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override {
    // The base teardown has to come first, because a test may end with a sequence still waiting,
    // as the case with time scale 0 does. The checks below then prove that clearing the world
    // ended it and freed its frame.
    EngineTest::TearDown();
    EXPECT_EQ(Sequences::RunningCount(), 0);
    EXPECT_EQ(gAliveLocals, 0) << "a coroutine frame was not freed";
  }
  Host* host = nullptr;
  std::vector<std::string> log;
};

// Takes the wait as a function, not a value, so each co_await gets a fresh one.
Sequence Steps(std::vector<std::string>& log, SequenceWait (*wait)()) {
  FrameProbe probe;
  log.push_back("start");
  co_await wait();
  log.push_back("after wait 1 @" + std::to_string(Time::frameCount()));
  co_await wait();
  log.push_back("after wait 2 @" + std::to_string(Time::frameCount()));
}

TEST_F(SequenceTest, RunsToItsFirstWaitInsideStartThenOncePerFrame) {
  SequenceHandle h = host->StartSequence(Steps(log, WaitFrame));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  EXPECT_EQ(log.back(), "after wait 1 @1");
  Frames(1);
  EXPECT_EQ(log.back(), "after wait 2 @2");
  EXPECT_FALSE(h.IsRunning());  // finished, and its frame freed
  EXPECT_EQ(gAliveLocals, 0);
}

Sequence NoWait(int& runs) {
  ++runs;
  // Without a co_await, this co_return is what makes the function a coroutine.
  co_return;
}

TEST_F(SequenceTest, SequenceWithoutWaitsFinishesInsideStart) {
  int runs = 0;
  SequenceHandle h = host->StartSequence(NoWait(runs));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Sequences::RunningCount(), 0);
}

Sequence WaitSecondsThenMark(float seconds, int64_t& doneFrame) {
  FrameProbe probe;
  co_await WaitSeconds(seconds);
  // Reached only when the wait ends, so a caller's starting value of -1 means that it never did.
  doneFrame = Time::frameCount();
}

struct ScaleCase {
  float scale;
  int64_t expectedFrame;
};
class WaitSecondsScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitSecondsScaleTest, WaitSecondsUsesScaledTime) {
  int64_t done = -1;
  Time::SetTimeScale(GetParam().scale);
  host->StartSequence(WaitSecondsThenMark(1.0f, done));
  // The slowest case that finishes needs 120 frames, so 200 leaves room and also shows that scale
  // 0 is still waiting.
  Frames(200);
  EXPECT_EQ(done, GetParam().expectedFrame);
}

// One scaled second takes 60 divided by the scale in frames: 30 at scale 2, 120 at 0.5. Test names
// can't contain a dot, so the scale is multiplied by ten, and 0.5 becomes "scale5".
INSTANTIATE_TEST_SUITE_P(Scales, WaitSecondsScaleTest,
                         ::testing::Values(ScaleCase{1, 60}, ScaleCase{2, 30}, ScaleCase{0.5f, 120}, ScaleCase{0, -1}),
                         [](const auto& info) { return "scale" + std::to_string(static_cast<int>(info.param.scale * 10)); });

Sequence RealWait(int64_t& doneFrame) {
  co_await WaitRealSeconds(0.5f);
  doneFrame = Time::frameCount();
}

TEST_F(SequenceTest, WaitRealSecondsIgnoresTheTimeScale) {
  int64_t done = -1;
  Time::SetTimeScale(0);
  Sequences::StartGlobal(RealWait(done));
  // Half a real second is 30 frames. Stopping at 29 first proves that the wait doesn't end early.
  Frames(29);
  EXPECT_EQ(done, -1);
  Frames(1);
  EXPECT_EQ(done, 30);
}

Sequence FixedSteps(std::vector<int64_t>& at) {
  for (int i = 0; i < 3; ++i) {
    co_await WaitFixedSteps(2);
    at.push_back(Time::fixedStepCount());
  }
}

TEST_F(SequenceTest, FixedPhaseSequencesResumeInFixedSteps) {
  std::vector<int64_t> at;
  host->StartSequence(FixedSteps(at), SequencePhase::FixedUpdate);
  Time::SetTimeScale(2);  // two fixed steps per frame on average
  // Five frames give about ten fixed steps, enough for the six that three waits of two steps need.
  Frames(5);
  EXPECT_EQ(at, (std::vector<int64_t>{2, 4, 6}));
}

Sequence UntilFlag(const bool& flag, int& resumed) {
  co_await WaitUntil([&] { return flag; });
  ++resumed;
  co_await WaitUntil([] { return true; });  // already true: no wait
  ++resumed;
}

TEST_F(SequenceTest, WaitUntilChecksOncePerPass) {
  bool flag = false;
  int resumed = 0;
  host->StartSequence(UntilFlag(flag, resumed));
  Frames(3);
  EXPECT_EQ(resumed, 0);
  flag = true;
  Frames(1);
  // The count jumps from 0 to 2 in a single frame, because the second condition already holds and
  // the body runs on without suspending.
  EXPECT_EQ(resumed, 2);
}

Sequence Child(std::vector<std::string>& log, int n) {
  FrameProbe probe;
  log.push_back("child " + std::to_string(n) + " begins");
  co_await WaitFrames(n);
  log.push_back("child " + std::to_string(n) + " ends @" + std::to_string(Time::frameCount()));
}

Sequence Parent(std::vector<std::string>& log) {
  FrameProbe probe;
  log.push_back("parent");
  co_await Child(log, 2);
  log.push_back("between @" + std::to_string(Time::frameCount()));
  co_await Child(log, 1);
  log.push_back("parent ends @" + std::to_string(Time::frameCount()));
}

TEST_F(SequenceTest, AwaitingASequenceRunsItAsAChild) {
  host->StartSequence(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child 2 begins"}));
  Frames(5);
  // The first child starts at frame 0 and ends at 2. The parent resumes in that same pass and
  // starts the second child at once, so its one-frame wait ends at 3, with no frame lost between
  // them.
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child 2 begins", "child 2 ends @2", "between @2",
                                           "child 1 begins", "child 1 ends @3", "parent ends @3"}));
}

TEST_F(SequenceTest, DeactivatingTheOwnerStopsForGoodAndFreesTheFrames) {
  SequenceHandle h = host->StartSequence(Parent(log));
  EXPECT_EQ(gAliveLocals, 2);  // parent and child frames, suspended mid-wait
  // One frame is short of the child's two, so the owner is switched off while both bodies are
  // suspended.
  Frames(1);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(gAliveLocals, 0);
  host->gameObject()->SetActive(true);
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child 2 begins"}));
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopIt) {
  host->StartSequence(Steps(log, WaitFrame));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(log.back(), "after wait 2 @2");
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequencesOnlyWhenDestructionTakesEffect) {
  Host* other = SceneObject::Create("other")->AddComponent<Host>();
  std::vector<std::string> otherLog;
  host->StartSequence(Steps(log, WaitFrame));
  other->StartSequence(Steps(otherLog, WaitFrame));
  // Destroy is deferred: frame 1 still resumes the sequence, and the object goes away afterwards.
  // That leaves two entries, "start" and "after wait 1".
  Destroy(host->gameObject());
  Frames(1);  // the owner still exists during this frame's update phase
  EXPECT_EQ(log.back(), "after wait 1 @1");
  Frames(3);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(otherLog.back(), "after wait 2 @2");

  other->StartSequence(Steps(otherLog, WaitFrame));
  // Destroys just the component, not its object, and that is enough to stop the sequence before
  // its first resume.
  DestroyImmediate(other);
  Frames(2);
  EXPECT_EQ(otherLog.back(), "start");
}

TEST_F(SequenceTest, StopByHandleMidWaitAndStartOnInactiveObject) {
  SequenceHandle h = host->StartSequence(Steps(log, WaitFrame));
  // Copies refer to the same sequence, so stopping through one ends it for the other.
  SequenceHandle copy = h;
  EXPECT_TRUE(copy == h);
  copy.Stop();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(gAliveLocals, 0);
  h.Stop();  // a second stop does nothing
  host->StopSequence(h);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));

  host->gameObject()->SetActive(false);
  int runs = 0;
  SequenceHandle refused = host->StartSequence(NoWait(runs));
  // On an inactive object the start is refused outright. Even the part before the first wait
  // doesn't run.
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(refused.IsRunning());
  EXPECT_TRUE(Logged("Sequence not started"));
}

// A sequence whose owner destroys itself from inside the sequence's own body.
Sequence SelfDestruct(Host* h, std::vector<std::string>& log) {
  FrameProbe probe;
  co_await WaitFrame();
  log.push_back("destroying");
  // The body is executing at this moment, so its coroutine frame can't be freed yet and the stop
  // takes hold at the next wait. After this line h dangles, so the rest of the body uses just the
  // log, which belongs to the fixture.
  DestroyImmediate(h->gameObject());
  log.push_back("still running until the next wait");
  co_await WaitFrame();
  log.push_back("never");
}

TEST_F(SequenceTest, OwnerDestroyedFromInsideTheSequence) {
  host->StartSequence(SelfDestruct(host, log));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"destroying", "still running until the next wait"}));
}

Sequence StopsAll(Host* h, std::vector<std::string>& log) {
  FrameProbe probe;
  co_await WaitFrame();
  h->StopAllSequences();
  co_await Child(log, 1);  // stopped: the child is not started
  log.push_back("never");
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
  host->StartSequence(StopsAll(host, log));
  Frames(3);
  // An empty log also shows that the child never began, since its first act is to log a line.
  EXPECT_TRUE(log.empty());
}

Sequence Throws(std::vector<std::string>& log) {
  FrameProbe probe;
  co_await WaitFrame();
  log.push_back("before throw");
  throw std::runtime_error("boom");
}

Sequence AwaitsThrowing(std::vector<std::string>& log) {
  FrameProbe probe;
  // The exception leaves the child and surfaces here. As nothing catches it, the parent ends too,
  // and the line after it is never reached.
  co_await Throws(log);
  log.push_back("never");
}

TEST_F(SequenceTest, AnExceptionStopsTheWholeSequenceWithALogLine) {
  SequenceHandle h = host->StartSequence(AwaitsThrowing(log));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"before throw"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(Logged("Sequence stopped by an exception: boom"));
}

TEST_F(SequenceTest, GlobalSequencesSurviveObjectsAndStopWithStopAllGlobal) {
  SequenceHandle g = Sequences::StartGlobal(Steps(log, WaitFrame));
  // A global sequence has no owner, so destroying the host doesn't touch it.
  DestroyImmediate(host->gameObject());
  Frames(1);
  EXPECT_EQ(log.back(), "after wait 1 @1");
  Sequences::StopAllGlobal();
  EXPECT_FALSE(g.IsRunning());
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, NeverStartedSequenceFreesItsFrame) {
  {
    // Calling the coroutine only creates it. No line of the body runs until it is started, which
    // is why the log stays empty.
    Sequence s = Steps(log, WaitFrame);
    // The move hands over ownership of the coroutine frame and leaves s invalid, so just one of
    // the two frees it when the block ends.
    Sequence moved = std::move(s);
    EXPECT_TRUE(moved.valid());
    EXPECT_FALSE(s.valid());
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
