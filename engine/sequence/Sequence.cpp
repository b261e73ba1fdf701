/*
 * Runs coroutines in turns. StartOwned takes the frame out of a Sequence, wraps it in a task and
 * resumes it up to its first wait; RunPhase then polls the tasks of its phase and resumes those
 * whose wait is over. An awaited child becomes the task's current frame and hands control back to
 * its parent at the end. The scheduler's lists keep tasks alive, while handles are weak and
 * components and promises hold raw pointers. The shared state has no locks, so calls belong on one
 * thread.
 */
#include "engine/sequence/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneGraph.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

struct SequenceTask {
  Sequence::Handle root;
  std::coroutine_handle<> current;  // the innermost frame, resumed when the wait is over
  Component* owner = nullptr;
  SequencePhase phase = SequencePhase::Update;
  SequenceWait::Kind wait = SequenceWait::Kind::None;
  int64_t target = 0;
  double deadline = 0;
  std::function<bool()> condition;
  int running = 0;  // > 0 while its frame is on the stack: destruction waits until it is off
  bool stopped = false;
  bool finished = false;
};

struct SequenceScheduler {
  std::vector<std::shared_ptr<SequenceTask>> lists[2];
  bool dirty[2] = {false, false};
  int alive = 0;

  static SequenceScheduler& Get() {
    // Allocated and never freed, so calls made while static objects are being destroyed still find
    // it.
    static SequenceScheduler* s = new SequenceScheduler;
    return *s;
  }
  static int Index(SequencePhase p) { return p == SequencePhase::Update ? 0 : 1; }

  // Ends a task once. The task object stays in its list until Compact, so a pass of RunPhase over
  // the list is not disturbed.
  void Finish(SequenceTask* t) {
    if (t->finished) return;
    // Set before anything is torn down: destructors run by root.destroy() may stop this task
    // again, and that call must return at the check above.
    t->finished = true;
    t->stopped = true;
    --alive;
    dirty[Index(t->phase)] = true;
    if (t->owner) std::erase(t->owner->sequences_, t);
    t->condition = nullptr;
    if (Sequence::Handle root = t->root) {
      t->root = nullptr;
      t->current = nullptr;
      root.destroy();  // runs the destructors of every local, the children's frames included
    }
  }

  void Stop(SequenceTask* t) {
    if (t->finished) return;
    // A coroutine may only be destroyed while suspended. When a sequence stops itself, only the
    // flag is set here, and Resume finishes the task once the frame is off the stack.
    t->stopped = true;
    if (t->running == 0) Finish(t);
  }

  void Resume(SequenceTask* t) {
    // The old wait is cleared first, because the frame may set a new one before resume() returns.
    t->wait = SequenceWait::Kind::None;
    t->condition = nullptr;
    ++t->running;
    {
      CallGuard guard;
      t->current.resume();
    }
    --t->running;
    // Covers a normal end, a stop from inside the sequence and an exception, which sets stopped.
    if (t->running == 0 && (t->stopped || !t->root || t->root.done())) Finish(t);
  }

  static bool Ready(SequenceTask* t) {
    switch (t->wait) {
      case SequenceWait::Kind::None:
        return true;
      case SequenceWait::Kind::Frames:
        return Time::frameCount() >= t->target;
      case SequenceWait::Kind::FixedSteps:
        return Time::fixedStepCount() >= t->target;
      case SequenceWait::Kind::Seconds:
        // The small tolerance keeps rounding in summed frame times from costing an extra frame: a
        // deadline of 1.0 is met at 0.9999995.
        return Time::time() + 1e-6 >= t->deadline;
      case SequenceWait::Kind::RealSeconds:
        return Time::unscaledTime() + 1e-6 >= t->deadline;
      case SequenceWait::Kind::Until:
        return !t->condition || t->condition();
    }
    return true;
  }

  void Compact(int i) {
    if (!dirty[i]) return;
    auto& l = lists[i];
    l.erase(std::remove_if(l.begin(), l.end(), [](const auto& t) { return t->finished; }), l.end());
    dirty[i] = false;
  }
};

}  // namespace detail

using detail::SequenceScheduler;
using detail::SequenceTask;

// ------------------------------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    // The source is emptied after the handover; otherwise both objects would destroy the same
    // frame.
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A root frame has no continuation, and a stopped task must not run its parent any further. Both
  // return to Resume, which then finishes the task.
  if (p.continuation && !(p.task && p.task->stopped)) {
    // The next wait belongs to the parent, so Resume must continue there and not in the finished
    // child.
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

// Rethrows the current exception only to get its text. Marking the task stopped ends the whole
// chain: an exception in a child is not passed on to the awaiting parent.
void Sequence::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Sequence stopped by an exception: " + what);
  if (task) task->stopped = true;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  SequenceTask* task = parent.promise().task;
  // A task stopped by its own code does not start another child; the parent stays suspended until
  // Resume destroys it.
  if (task && task->stopped) return std::noop_coroutine();
  promise_type& cp = child.promise();
  cp.task = task;
  cp.continuation = parent;
  if (task) task->current = child;
  // Returning the child's handle starts it at once, so awaiting a child costs no frame by itself.
  return child;
}

bool SequenceWait::await_suspend(Sequence::Handle h) {
  SequenceTask* t = h.promise().task;
  if (!t) return false;  // not run by the scheduler: nothing can resume it later
  // Suspends without recording a wait, so control goes back to Resume, which finishes the task.
  if (t->stopped) return true;
  switch (kind) {
    case Kind::None:
      return false;
    case Kind::Frames:
      if (count <= 0) return false;
      // An absolute frame number: WaitFrames(1) during frame 10 is ready from frame 11 on.
      t->target = Time::frameCount() + count;
      break;
    case Kind::FixedSteps:
      if (count <= 0) return false;
      t->target = Time::fixedStepCount() + count;
      break;
    case Kind::Seconds:
      if (seconds <= 0) return false;
      t->deadline = Time::time() + seconds;
      break;
    case Kind::RealSeconds:
      if (seconds <= 0) return false;
      t->deadline = Time::unscaledTime() + seconds;
      break;
    case Kind::Until:
      // Tested right away: a condition that already holds returns false here, and the sequence
      // goes on without suspending.
      if (!condition || condition()) return false;
      t->condition = std::move(condition);
      break;
  }
  t->wait = kind;
  return true;
}

SequenceWait WaitFrame() { return WaitFrames(1); }
SequenceWait WaitFrames(int n) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Frames;
  w.count = n;
  return w;
}
SequenceWait WaitFixedStep() { return WaitFixedSteps(1); }
SequenceWait WaitFixedSteps(int n) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::FixedSteps;
  w.count = n;
  return w;
}
SequenceWait WaitSeconds(float seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Seconds;
  w.seconds = seconds;
  return w;
}
SequenceWait WaitRealSeconds(float seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::RealSeconds;
  w.seconds = seconds;
  return w;
}
SequenceWait WaitUntil(std::function<bool()> condition) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.condition = std::move(condition);
  return w;
}

bool SequenceHandle::IsRunning() const {
  auto t = task_.lock();
  // A stopped task counts as not running even while its frame is still on the stack.
  return t && !t->finished && !t->stopped;
}

void SequenceHandle::Stop() {
  if (auto t = task_.lock()) SequenceScheduler::Get().Stop(t.get());
}

// ------------------------------------------------------------------------------------------------

SequenceHandle Sequences::StartGlobal(Sequence seq, SequencePhase phase) { return StartOwned(nullptr, std::move(seq), phase); }

SequenceHandle Sequences::StartOwned(Component* owner, Sequence seq, SequencePhase phase) {
  Sequence::Handle h = seq.Release();
  if (!h) return {};
  SequenceScheduler& s = SequenceScheduler::Get();
  auto task = std::make_shared<SequenceTask>();
  task->root = h;
  task->current = h;
  task->owner = owner;
  task->phase = phase;
  h.promise().task = task.get();
  // The task is registered in full before its first resume, since that run may already end it, and
  // Finish then removes it from the owner and lowers the count.
  if (owner) owner->sequences_.push_back(task.get());
  s.lists[SequenceScheduler::Index(phase)].push_back(task);
  ++s.alive;
  SequenceHandle handle{std::weak_ptr<SequenceTask>(task)};
  s.Resume(task.get());  // up to the first wait, inside this call
  return handle;
}

void Sequences::StopOwnedBy(Component* owner) {
  if (!owner || owner->sequences_.empty()) return;
  SequenceScheduler& s = SequenceScheduler::Get();
  // A copy, because Finish erases each task from the owner's own list during the loop.
  std::vector<SequenceTask*> tasks = owner->sequences_;
  for (SequenceTask* t : tasks) s.Stop(t);
}

void Sequences::StopAllGlobal() {
  SequenceScheduler& s = SequenceScheduler::Get();
  for (auto& list : s.lists) {
    // Copied because stopping runs destructors, which may start new sequences and so reallocate
    // the list.
    std::vector<std::shared_ptr<SequenceTask>> copy = list;
    for (auto& t : copy)
      if (!t->owner) s.Stop(t.get());
  }
}

// Includes tasks that are stopped but not yet finished.
int Sequences::RunningCount() { return SequenceScheduler::Get().alive; }

void Sequences::RunPhase(SequencePhase phase) {
  SequenceScheduler& s = SequenceScheduler::Get();
  const int i = SequenceScheduler::Index(phase);
  // Sequences started during this pass wait for the next one.
  const size_t n = s.lists[i].size();
  for (size_t k = 0; k < n; ++k) {
    // Looked up by index each time, as a resumed sequence may start others and make the vector
    // reallocate. The task itself does not move.
    SequenceTask* t = s.lists[i][k].get();
    if (t->finished || t->running > 0) continue;
    bool ready = false;
    // The condition is the caller's code; if it throws, only its own sequence ends and the pass
    // goes on.
    try {
      ready = SequenceScheduler::Ready(t);
    } catch (const std::exception& e) {
      Log::Error(std::string("Sequence stopped: its wait condition threw: ") + e.what());
      s.Stop(t);
      continue;
    } catch (...) {
      Log::Error("Sequence stopped: its wait condition threw");
      s.Stop(t);
      continue;
    }
    if (ready && !t->finished) s.Resume(t);
  }
  s.Compact(i);
  // Tasks of the other phase that were stopped meanwhile are dropped here too, even if that phase
  // does not run.
  if (phase == SequencePhase::Update) s.Compact(1 - i);
}

}  // namespace engine
