#pragma once
// Tweens: values animated over time, advanced once a frame after the update phase.
//
// A tween is owned by the tween manager (or by the sequence it was put in) and reached
// through a TweenHandle, which reads inactive once the tween has completed or was killed.
// A tween bound to a target object (and optionally to a second owner with SetLink) dies
// silently when either is destroyed: no callbacks and no further writes.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended (value tweens)
};

enum class TweenKind { Value, Move, Scale, Rotate, Jump, Path, Color, Fade, Delay, Sequence };

class TweenSequence;

class Tween : public Object {
 public:
  using Callback = std::function<void()>;

  Tween(TweenKind kind, Object* target);
  ~Tween() override;

  TweenKind kind() const { return kind_; }
  // The bound target while it lives; null for unbound tweens or once it is gone.
  Object* target() const;
  // The target is `object`, or a component (a transform) of that scene object.
  bool BoundTo(const Object* object) const;
  bool IsNested() const { return parent_ != nullptr; }
  // Whether this tween moves the transform of `target` (for KillMovesOf).
  virtual bool Moves(const Object* target) const;

 protected:
  // Runs once, when the tween first plays past its delay: capture start values here.
  virtual void Startup() {}
  // Shows local time `to` of loop `loop` (0 <= to <= duration), arriving from local time `from`.
  // `jump` is an instant move (a rewind): nested callbacks do not run.
  virtual void Render(double from, double to, int loop, bool jump) = 0;
  // Runs once when the tween dies (killed, completed or its target gone).
  virtual void OnDie() {}

  // Eased progress for t in [0, 1].
  float EaseAt(float t) const;
  double duration() const { return duration_; }
  LoopType loopType() const { return loopType_; }
  bool relative() const { return relative_; }
  bool started() const { return started_; }
  // Target and link are alive (or unset), and the tween itself is not killed.
  bool Valid() const;

  double duration_ = 0;
  bool relative_ = false;

 private:
  friend class TweenHandle;
  friend class TweenManager;
  friend class TweenSequence;
  friend class SequenceTween;

  struct LoopPos {
    int64_t loop;
    double local;
  };

  double FullDuration() const;
  bool Infinite() const { return loops_ < 0; }
  LoopPos Map(double position) const;
  double LoopStart(int64_t loop) const;
  double LoopEnd(int64_t loop) const;
  bool CheckBindings();
  void Die();
  void RunCallback(Callback& slot);
  void Advance(double dt);
  void GotoPosition(double position, bool callbacks);
  void RenderTo(double position, bool callbacks);
  void GotoAsChild(double timeInParent, bool jump);
  void Rewind(bool includeDelay, bool show);
  void KillNow(bool complete);

  TweenKind kind_;
  Object* target_ = nullptr;
  std::shared_ptr<LifeState> targetLife_;
  Object* link_ = nullptr;
  std::shared_ptr<LifeState> linkLife_;
  Tween* parent_ = nullptr;

  Ease ease_;
  EaseFunction customEase_;
  double delay_ = 0;
  double delayElapsed_ = 0;
  double position_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool playing_ = true;
  bool backwards_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool startCalled_ = false;
  bool killing_ = false;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;
};

class TweenHandle {
 public:
  using Callback = Tween::Callback;

  TweenHandle() = default;
  explicit TweenHandle(Tween* tween) : ref_(tween) {}

  // The tween while it is active; null once it completed (and was auto-killed) or was killed.
  Tween* Get() const;
  bool IsActive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  // Seconds played, delay excluded; with includeLoops false, within the current loop only.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or every loop (infinity for endless loops); delay excluded.
  float Duration(bool includeLoops = true) const;
  float Delay() const;
  int CompletedLoops() const;

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(EaseFunction ease);
  TweenHandle& SetEase(const AnimationCurve& curve);
  TweenHandle& SetDelay(float seconds);
  // loops: -1 for endless. Ignored once the tween has started.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: unscaled (real) time, unaffected by the time scale.
  TweenHandle& SetUpdate(bool unscaledTime);
  // The end value is an offset from the start value. Only before the tween starts.
  TweenHandle& SetRelative(bool relative = true);
  // false keeps a completed tween alive so it can be played again (tween components do this).
  TweenHandle& SetAutoKill(bool autoKill);
  // Binds the tween to a second owner: it dies silently with it.
  TweenHandle& SetLink(Object* owner);
  // Binds the tween to a target object (for Tweens::Kill and liveness).
  TweenHandle& SetTarget(Object* target);
  // Explicit start values for value tweens of the matching type.
  TweenHandle& SetFrom(float from);
  TweenHandle& SetFrom(Vec2 from);
  TweenHandle& SetFrom(Vec3 from);
  TweenHandle& SetFrom(Color from);

  TweenHandle& OnStart(Callback cb);
  TweenHandle& OnUpdate(Callback cb);
  TweenHandle& OnStepComplete(Callback cb);
  TweenHandle& OnComplete(Callback cb);
  TweenHandle& OnKill(Callback cb);
  TweenHandle& OnRewind(Callback cb);

  // complete: jump to the end value and run the completion first.
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void PlayForward();
  void PlayBackwards();
  // Back to the start (start values shown at once) and play forward.
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);
  // Moves to a time (delay excluded) without running completion; andPlay starts playing forward.
  void Goto(float seconds, bool andPlay = false);

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.Get() == b.Get(); }

 private:
  Tween* Controllable(const char* what) const;
  Ref<Tween> ref_;
};

// The tween manager.
class Tweens {
 public:
  // Takes ownership; the tween plays from the next tween step on.
  static Tween* Add(std::unique_ptr<Tween> tween);
  template <class T, class... Args>
  static TweenHandle Create(Args&&... args) {
    return TweenHandle(Add(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Kills every tween bound to the target (for a scene object, also the tweens of its
  // transform and components); returns how many.
  static int Kill(const Object* target, bool complete = false);
  // Kills the tweens that move the target's transform (moves, jumps, paths and
  // sequences holding one); a piece does this before starting a new move.
  static int KillMovesOf(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();

  static TweenSequence Sequence(Object* target = nullptr);

  // One step of every playing tween, in creation order. The main loop calls this through
  // its after-update hook (registered on first use); tests may call it directly.
  static void Update(double scaledDelta, double unscaledDelta);
  // Registers the per-frame hook now (it is otherwise registered on first use).
  static void EnsureHooked();

  // The ease of new tweens: OutQuad unless set.
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
};

}  // namespace engine
