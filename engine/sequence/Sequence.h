#pragma once
// Timed sequences on C++20 coroutines.
//
//   engine::Sequence Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetEnabled(!img->enabled()); co_await engine::WaitSeconds(0.2f); }
//   }
//   handle = StartSequence(Blink(image));            // runs up to its first wait inside this call
//
// A sequence belongs to a component (Component::StartSequence) or is global (Sequences::StartGlobal).
// It resumes in the phase it was started in (after the components' Update, or in each fixed step
// after FixedUpdate). Stopping it, destroying its owner or deactivating the owner's object ends it
// at once: it never resumes and its coroutine frame (with every local) is freed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

enum class SequencePhase { Update, FixedUpdate };

namespace detail {
struct SequenceTask;
}

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::SequenceTask* task = nullptr;    // the running sequence this frame belongs to
    std::coroutine_handle<> continuation;    // the parent awaiting this one, if any
    Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaiting a sequence runs it as a child: it starts at once and the parent resumes when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool valid() const { return static_cast<bool>(h_); }
  ChildAwaiter operator co_await() const& noexcept { return {h_}; }
  ChildAwaiter operator co_await() const&& noexcept { return {h_}; }

  // Takes the frame out of this object (the scheduler owns it afterwards).
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

// What a sequence waits for. Counts are taken in the sequence's own phase.
struct SequenceWait {
  enum class Kind { None, Frames, FixedSteps, Seconds, RealSeconds, Until };
  Kind kind = Kind::None;
  int64_t count = 0;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::Handle h);  // false: goes on at once (nothing to wait for)
  void await_resume() const noexcept {}
};

SequenceWait WaitFrame();                                 // the next frame
SequenceWait WaitFrames(int n);                           // n frames later (n <= 0: no wait)
SequenceWait WaitFixedStep();                             // the next fixed step
SequenceWait WaitFixedSteps(int n);                       // n fixed steps later (n <= 0: no wait)
SequenceWait WaitSeconds(float seconds);                  // scaled game time (Time::time)
SequenceWait WaitRealSeconds(float seconds);              // unscaled time
SequenceWait WaitUntil(std::function<bool()> condition);  // checked once per pass; true at once: no wait

class SequenceHandle {
 public:
  SequenceHandle() = default;
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }
  friend bool operator==(const SequenceHandle& a, const SequenceHandle& b) {
    return !a.task_.owner_before(b.task_) && !b.task_.owner_before(a.task_);
  }

 private:
  friend struct detail::SequenceTask;
  friend class Sequences;
  explicit SequenceHandle(std::weak_ptr<detail::SequenceTask> t) : task_(std::move(t)) {}
  std::weak_ptr<detail::SequenceTask> task_;
};

class Sequences {
 public:
  // A sequence without an owner: ends by itself, by its handle or by StopAllGlobal.
  static SequenceHandle StartGlobal(Sequence seq, SequencePhase phase = SequencePhase::Update);
  static void StopAllGlobal();
  // Sequences alive now (owned and global); for tests and diagnostics.
  static int RunningCount();

  // Engine use: the main loop resumes a phase; components start and stop theirs.
  static void RunPhase(SequencePhase phase);
  static SequenceHandle StartOwned(Component* owner, Sequence seq, SequencePhase phase);
  static void StopOwnedBy(Component* owner);
};

}  // namespace engine
