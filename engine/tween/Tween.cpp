/*
 * Steps tweens once a frame and turns elapsed time into rendered positions, callbacks and, in the
 * end, death. The manager's list holds the tweens, and each step goes from Update through Advance
 * and GotoPosition to RenderTo, which calls the tween's own Render. User callbacks can kill or add
 * tweens at almost any point, so the code checks for life again after each one, and dead tweens
 * stay in the list until no step is running. Handles reach the same methods from outside and do
 * nothing once the tween is gone.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenSequence.h"

namespace engine {
namespace {

// Frame times are floats: 12 steps of 1/60 s must land on 0.2 s, not just short of it.
constexpr double kTimeEpsilon = 1e-5;
// More loops than this crossed in one step are skipped over rather than played through.
constexpr int64_t kMaxLoopsPerStep = 64;

}  // namespace

// A slot in the list may be null (detached) or hold a dead tween until Compact runs, so every loop
// over it must test for both.
class TweenManager {
 public:
  // The Tween constructor also comes here for the default ease, so the manager exists before the
  // first tween is finished.
  static TweenManager& Get() {
    static TweenManager m;
    return m;
  }

  Tween* Add(std::unique_ptr<Tween> t) {
    EnsureHooked();
    tweens_.push_back(std::move(t));
    return tweens_.back().get();
  }

  // Hands ownership to the caller, or returns null if the tween is not in the list. It searches
  // from the back, where the newest tweens are.
  std::unique_ptr<Tween> Detach(Tween* t) {
    for (size_t i = tweens_.size(); i-- > 0;) {
      if (tweens_[i].get() == t) {
        dirty_ = true;
        return std::move(tweens_[i]);  // slot left empty until compaction
      }
    }
    return nullptr;
  }

  void Update(double scaled, double unscaled) {
    // A callback may call Update again. The depth count keeps the inner call from compacting the
    // list, which would shift the indices the outer loop is using.
    ++depth_;
    const size_t n = tweens_.size();  // tweens made during this step start with the next one
    for (size_t i = 0; i < n; ++i) {
      Tween* t = tweens_[i].get();
      if (!t || !t->IsAlive()) continue;
      // Re-read by index each time round: a callback that adds a tween may reallocate the vector,
      // but the Tween objects themselves stay put.
      t->Advance(t->unscaled_ ? unscaled : scaled);
    }
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
  }

  // Something died or left the list: the next compaction has work to do.
  void MarkDirty() { dirty_ = true; }

  // Kills do not erase slots, so the indices hold while callbacks run. Tweens created by those
  // callbacks lie beyond n and are spared. The count covers matches only.
  template <class Pred>
  int KillWhere(Pred pred, bool complete) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
      Tween* t = tweens_[i].get();
      if (!t || !t->Valid() || !pred(t)) continue;
      t->KillNow(complete);
      ++count;
    }
    return count;
  }

  // Tests Valid rather than IsAlive, so a tween whose target is already destroyed is not counted
  // even if no step has cleared it yet.
  template <class Pred>
  int CountWhere(Pred pred) const {
    int count = 0;
    for (const auto& t : tweens_) {
      if (t && t->Valid() && pred(t.get())) ++count;
    }
    return count;
  }

  // The flag stays set after a world reset: Clear drops the tweens but keeps the hooks.
  // Registering twice would advance each tween twice a frame.
  void EnsureHooked() {
    if (hooked_) return;
    hooked_ = true;
    MainLoop::AddHook(LoopPhase::AfterUpdate, [] {
      TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    MainLoop::AddHook(LoopPhase::WorldReset, [] { TweenManager::Get().Clear(); });
  }

  // Every tween gone at once, without callbacks (a fresh world).
  void Clear() {
    // Die skips onKill_, but OnDie still runs. When called from inside a step, the list is left
    // for that step to compact.
    for (auto& t : tweens_) {
      if (t) t->Die();
    }
    if (depth_ == 0 && dirty_) Compact();
  }

  // Read once by each Tween constructor, so a change leaves existing tweens as they are.
  Ease defaultEase = Ease::OutQuad;

 private:
  // Moves survivors down in order, so creation order, which is also update order, is kept. With
  // slots A, null, dead B, C the result is A, C. Run it only at depth 0.
  void Compact() {
    dirty_ = false;
    // Freed outside the list: a dying tween's captured state must not touch the list mid-erase.
    std::vector<std::unique_ptr<Tween>> dead;
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
      if (!tweens_[r]) continue;
      if (!tweens_[r]->IsAlive()) {
        dead.push_back(std::move(tweens_[r]));
        continue;
      }
      if (w != r) tweens_[w] = std::move(tweens_[r]);
      ++w;
    }
    tweens_.resize(w);
  }

  // Held by pointer so that a Tween keeps its address while the list grows or compacts.
  std::vector<std::unique_ptr<Tween>> tweens_;
  int depth_ = 0;
  bool hooked_ = false;
  // Set when a tween dies or is detached, so steps without a death skip the compaction pass.
  bool dirty_ = false;
};

std::unique_ptr<Tween> DetachTween(Tween* tween) { return TweenManager::Get().Detach(tween); }

// ---- Tween ----

Tween::Tween(TweenKind kind, Object* target) : kind_(kind), ease_(TweenManager::Get().defaultEase) {
  // The shared life state outlives the target, so liveness can be tested without touching an
  // object that may be freed.
  if (target) {
    target_ = target;
    targetLife_ = target->Life();
  }
}

Tween::~Tween() = default;

Object* Tween::target() const { return (targetLife_ && targetLife_->alive) ? target_ : nullptr; }

// Works one way only: asking for the scene object finds a tween on its transform, but asking for
// the transform does not find a tween on the scene object.
bool Tween::BoundTo(const Object* object) const {
  Object* t = target();
  if (!t || !object) return false;
  if (t == object) return true;
  // A tween on a transform (or another component) also belongs to its scene object.
  auto* c = dynamic_cast<Component*>(t);
  return c && c->gameObject() == object;
}

bool Tween::Moves(const Object* target) const {
  if (kind_ != TweenKind::Move && kind_ != TweenKind::Jump && kind_ != TweenKind::Path) return false;
  return BoundTo(target);
}

// A custom function wins over the enum ease while it is set.
float Tween::EaseAt(float t) const { return customEase_ ? customEase_(t) : EaseValue(ease_, t); }

// Only tests; CheckBindings is the variant that also kills a tween whose target or link is gone.
bool Tween::Valid() const {
  return IsAlive() && (!targetLife_ || targetLife_->alive) && (!linkLife_ || linkLife_->alive);
}

bool Tween::CheckBindings() {
  if (!IsAlive()) return false;
  if (Valid()) return true;
  Die();
  return false;
}

// Marked dead before OnDie, so a second Die from inside OnDie returns at once. No user callback is
// run here.
void Tween::Die() {
  if (!IsAlive()) return;
  MarkDead();
  TweenManager::Get().MarkDirty();
  OnDie();
}

void Tween::RunCallback(Callback& slot) {
  if (!slot || !Valid()) return;
  // Moved out for the call so a callback may replace (or clear) its own slot safely.
  Callback cb = std::move(slot);
  slot = nullptr;
  cb();
  // Put back for the next loop or replay, unless the callback installed a new one, which is then
  // kept.
  if (!slot) slot = std::move(cb);
}

double Tween::FullDuration() const {
  if (duration_ <= 0) return 0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

// Turns total time into a loop index and a time within it. With duration 2 and yoyo, 2.5 is loop
// 1, raw 0.5, mirrored to 1.5. With 3 loops, 6.0 would give loop 3, so it is held at loop 2 with
// local time 2: the end of the last loop, not the start of another.
Tween::LoopPos Tween::Map(double position) const {
  if (duration_ <= 0) return {0, 0};
  int64_t loop = static_cast<int64_t>(std::floor(position / duration_));
  if (loop < 0) loop = 0;
  if (loops_ > 0 && loop >= loops_) loop = loops_ - 1;
  double raw = std::clamp(position - static_cast<double>(loop) * duration_, 0.0, duration_);
  bool mirrored = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
  return {loop, mirrored ? duration_ - raw : raw};
}

// Local time at which a loop begins when played forward: an odd yoyo loop begins at its far end.
double Tween::LoopStart(int64_t loop) const {
  return (loopType_ == LoopType::Yoyo && loop % 2 == 1) ? duration_ : 0.0;
}

double Tween::LoopEnd(int64_t loop) const {
  return (loopType_ == LoopType::Yoyo && loop % 2 == 1) ? 0.0 : duration_;
}

// Splits a move into one Render per loop crossed. For duration 1 with restart loops, going from
// 0.8 to 1.3 renders 0.8 to 1 in loop 0, runs the step callback, jumps to 0 in loop 1, then
// renders 0 to 0.3.
void Tween::RenderTo(double position, bool callbacks) {
  LoopPos a = Map(position_);
  LoopPos b = Map(position);
  // Stored before rendering, so callbacks run below already read the new position.
  position_ = position;
  const bool jump = !callbacks;
  if (duration_ <= 0) {
    Render(0, 0, 0, jump);
    return;
  }
  if (a.loop == b.loop) {
    Render(a.local, b.local, static_cast<int>(b.loop), jump);
    return;
  }
  const bool yoyo = loopType_ == LoopType::Yoyo;
  if (b.loop > a.loop) {
    // Too many loops crossed: resume from the start of the loop just before the target, so a
    // single boundary is played.
    if (b.loop - a.loop > kMaxLoopsPerStep) a = {b.loop - 1, LoopStart(b.loop - 1)};
    double from = a.local;
    for (int64_t l = a.loop; l < b.loop; ++l) {
      Render(from, LoopEnd(l), static_cast<int>(l), jump);
      if (!IsAlive()) return;
      if (callbacks) {
        RunCallback(onStepComplete_);
        if (!IsAlive()) return;
      }
      // Snap to the next loop's start. Yoyo needs none, as one loop ends where the next begins.
      if (!yoyo) Render(LoopEnd(l), LoopStart(l + 1), static_cast<int>(l + 1), true);
      from = LoopStart(l + 1);
    }
    Render(from, b.local, static_cast<int>(b.loop), jump);
  } else {
    // The same crossing in reverse. Step callbacks are not run on the way back.
    if (a.loop - b.loop > kMaxLoopsPerStep) a = {b.loop + 1, LoopEnd(b.loop + 1)};
    double from = a.local;
    for (int64_t l = a.loop; l > b.loop; --l) {
      Render(from, LoopStart(l), static_cast<int>(l), jump);
      if (!IsAlive()) return;
      if (!yoyo) Render(LoopStart(l), LoopEnd(l - 1), static_cast<int>(l - 1), true);
      from = LoopEnd(l - 1);
    }
    Render(from, b.local, static_cast<int>(b.loop), jump);
  }
}

// The common route for steps, seeks and children. With callbacks false it is a silent seek: values
// are shown and the state flags change, but none of this tween's callbacks run.
void Tween::GotoPosition(double position, bool callbacks) {
  const double full = FullDuration();
  position = std::clamp(position, 0.0, full);
  // Start values are captured on first use rather than at creation, so earlier changes to the
  // target are taken into account.
  if (!started_) {
    started_ = true;
    Startup();
    if (!CheckBindings()) return;
  }
  // Tracked apart from started_: a silent seek may have started the tween already, and onStart_ is
  // still owed on the first real step.
  if (callbacks && !startCalled_) {
    startCalled_ = true;
    RunCallback(onStart_);
    if (!CheckBindings()) return;
  }
  const double previous = position_;
  RenderTo(position, callbacks);
  if (!CheckBindings()) return;
  if (callbacks) {
    RunCallback(onUpdate_);
    if (!CheckBindings()) return;
  }
  const bool atEnd = !Infinite() && position >= full;
  if (atEnd && !complete_) {
    complete_ = true;
    // A child's playing_ flag is left alone, since its parent drives it through GotoAsChild.
    if (!parent_) playing_ = false;
    if (callbacks) {
      // Map holds the final position inside the last loop, so RenderTo does not cross that
      // boundary and the last step callback runs here.
      if (loops_ > 1 || parent_) RunCallback(onStepComplete_);
      if (!CheckBindings()) return;
      RunCallback(onComplete_);
      if (!CheckBindings()) return;
      if (autoKill_ && !parent_) KillNow(false);
    }
    return;
  }
  // Having moved back from the end, the tween can complete again.
  if (!atEnd) complete_ = false;
  // Requires previous > 0, so onRewind_ runs on arrival at the start and not on each step spent
  // there.
  if (position <= 0 && previous > 0) {
    if (!parent_ && backwards_) playing_ = false;
    if (callbacks) RunCallback(onRewind_);
  }
}

void Tween::Advance(double dt) {
  if (!CheckBindings() || !playing_) return;
  // Playing backwards ignores the delay and stops at 0.
  if (backwards_) {
    if (position_ <= 0) {
      playing_ = false;
      return;
    }
    double pos = position_ - dt;
    if (pos <= kTimeEpsilon) pos = 0;
    GotoPosition(pos, true);
    return;
  }
  if (delayElapsed_ < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // The part of the step beyond the delay is played: delay 0.5, waited 0.45, step 0.1 leaves
    // 0.05 to advance.
    dt = std::max(0.0, delayElapsed_ - delay_);
    delayElapsed_ = delay_;
  }
  const double full = FullDuration();
  double pos = position_ + dt;
  // Snap to the exact end, so rounding does not cost an extra frame before completion.
  if (!Infinite() && pos >= full - kTimeEpsilon) pos = full;
  GotoPosition(pos, true);
}

// The parent supplies an absolute time rather than a delta, so playing_ and delayElapsed_ play no
// part for a child.
void Tween::GotoAsChild(double timeInParent, bool jump) {
  if (!CheckBindings()) return;
  double pos = timeInParent - delay_;
  if (pos < 0) {
    if (!started_) return;  // still in its delay: nothing to show yet
    // A child already shown goes back to its start value when the parent returns into its delay.
    pos = 0;
  }
  if (!started_ && jump) return;  // rewinding something never shown
  const double full = FullDuration();
  if (pos >= full - kTimeEpsilon) pos = full;
  GotoPosition(pos, !jump);
}

// With show, a tween that has not started captures and shows its start values; without it, such a
// tween is left untouched. Playback is left stopped, so Restart turns it on again afterwards.
void Tween::Rewind(bool includeDelay, bool show) {
  if (!started_) {
    if (!show) return;
    started_ = true;
    Startup();
    if (!CheckBindings()) return;
  }
  const double previous = position_;
  RenderTo(0, false);
  if (!CheckBindings()) return;
  complete_ = false;
  playing_ = false;
  if (includeDelay) delayElapsed_ = 0;
  if (previous > 0) RunCallback(onRewind_);
}

void Tween::KillNow(bool complete) {
  // A kill from one of this kill's own callbacks: the kill under way finishes the job.
  if (!IsAlive() || killing_) return;
  killing_ = true;
  if (complete && CheckBindings() && !complete_) {
    autoKill_ = false;  // the kill below ends it; completing must not kill it first
    backwards_ = false;
    GotoPosition(Infinite() ? duration_ : FullDuration(), true);
    if (!IsAlive()) return;
    if (!complete_) {  // endless loops never complete by position
      complete_ = true;
      RunCallback(onComplete_);
      if (!IsAlive()) return;
    }
  }
  // onKill_ runs for completed and killed tweens alike, but not when the target or link has died.
  if (Valid()) RunCallback(onKill_);
  Die();
}

// ---- TweenHandle ----

Tween* TweenHandle::Get() const {
  Tween* t = ref_.Get();
  if (!t) return nullptr;
  // A tween whose target died is gone even before the manager notices.
  return t->CheckBindings() ? t : nullptr;
}

// For calls that steer playback: a nested tween takes its time from its parent, so they warn and
// get null.
Tween* TweenHandle::Controllable(const char* what) const {
  Tween* t = Get();
  if (t && t->parent_) {
    Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence");
    return nullptr;
  }
  return t;
}

bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && !t->parent_ && t->playing_;
}

bool TweenHandle::IsComplete() const {
  Tween* t = Get();
  return t && t->complete_;
}

bool TweenHandle::IsBackwards() const {
  Tween* t = Get();
  return t && t->backwards_;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  Tween* t = Get();
  if (!t) return 0;
  if (includeLoops || t->duration_ <= 0) return static_cast<float>(t->position_);
  // Measured along playing time, so it is not mirrored in yoyo loops. At the end of 3 loops of 2 s
  // it gives 2, not 0, because Map stays on the last loop.
  double loopTime = t->position_ - static_cast<double>(t->Map(t->position_).loop) * t->duration_;
  return static_cast<float>(loopTime);
}

float TweenHandle::Duration(bool includeLoops) const {
  Tween* t = Get();
  if (!t) return 0;
  return static_cast<float>(includeLoops ? t->FullDuration() : t->duration_);
}

float TweenHandle::Delay() const {
  Tween* t = Get();
  return t ? static_cast<float>(t->delay_) : 0.0f;
}

// A tween of zero duration counts as one loop once complete, which also avoids dividing by zero.
int TweenHandle::CompletedLoops() const {
  Tween* t = Get();
  if (!t || t->duration_ <= 0) return t && t->complete_ ? 1 : 0;
  if (t->complete_) return t->loops_;
  return static_cast<int>(std::floor(t->position_ / t->duration_));
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* t = Get()) {
    t->ease_ = ease;
    // Must be cleared, or EaseAt would go on preferring it.
    t->customEase_ = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(EaseFunction ease) {
  if (Tween* t = Get()) t->customEase_ = std::move(ease);
  return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  if (Tween* t = Get()) {
    // An empty curve falls back to the enum ease. Otherwise the curve is captured by value, so the
    // caller's own need not outlive the tween.
    if (curve.empty()) {
      t->customEase_ = nullptr;
    } else {
      t->customEase_ = [curve](float x) { return curve.Evaluate(x); };
    }
  }
  return *this;
}

// Negative values become 0. On a running tween, a delay longer than the time already waited holds
// it in place until the difference has passed.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = Get()) t->delay_ = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  Tween* t = Get();
  if (!t) return *this;
  if (t->started_) {
    Log::Warning("Tween: SetLoops ignored on a tween that has started");
    return *this;
  }
  // Any negative count means endless, and 0 becomes 1.
  t->loops_ = loops < 0 ? -1 : std::max(1, loops);
  t->loopType_ = type;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (Tween* t = Get()) t->unscaled_ = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  Tween* t = Get();
  if (!t) return *this;
  if (t->started_) {
    Log::Warning("Tween: SetRelative ignored on a tween that has started");
    return *this;
  }
  t->relative_ = relative;
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (Tween* t = Get()) t->autoKill_ = autoKill;
  return *this;
}

TweenHandle& TweenHandle::SetLink(Object* owner) {
  if (Tween* t = Get()) {
    t->link_ = owner;
    t->linkLife_ = owner ? owner->Life() : nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (Tween* t = Get()) {
    t->target_ = target;
    // A null target unbinds the tween: Tweens::Kill no longer finds it, and no target's death ends
    // it.
    t->targetLife_ = target ? target->Life() : nullptr;
  }
  return *this;
}

namespace {
// The type must match the tween's value type exactly: a float given to a Vec3 tween is refused
// with a warning.
template <class T>
void SetFromOf(Tween* t, const T& from) {
  if (!t) return;
  if (auto* v = dynamic_cast<ValueTween<T>*>(t)) {
    v->SetFrom(from);
  } else {
    Log::Warning("Tween: SetFrom with a value of another type ignored");
  }
}
}  // namespace

TweenHandle& TweenHandle::SetFrom(float from) {
  SetFromOf(Get(), from);
  return *this;
}
TweenHandle& TweenHandle::SetFrom(Vec2 from) {
  SetFromOf(Get(), from);
  return *this;
}
TweenHandle& TweenHandle::SetFrom(Vec3 from) {
  SetFromOf(Get(), from);
  return *this;
}
TweenHandle& TweenHandle::SetFrom(Color from) {
  SetFromOf(Get(), from);
  return *this;
}

TweenHandle& TweenHandle::OnStart(Callback cb) {
  if (Tween* t = Get()) t->onStart_ = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(Callback cb) {
  if (Tween* t = Get()) t->onUpdate_ = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnStepComplete(Callback cb) {
  if (Tween* t = Get()) t->onStepComplete_ = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(Callback cb) {
  if (Tween* t = Get()) t->onComplete_ = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnKill(Callback cb) {
  if (Tween* t = Get()) t->onKill_ = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnRewind(Callback cb) {
  if (Tween* t = Get()) t->onRewind_ = std::move(cb);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Nested tweens can be killed but not completed, as their time belongs to the parent.
  if (Tween* t = Get()) t->KillNow(complete && !t->parent_);
}

void TweenHandle::Complete() {
  Tween* t = Controllable("Complete");
  if (!t || t->complete_) return;
  // Goes through KillNow so that onKill_ follows onComplete_. A tween kept alive is moved to its
  // end here instead and then stopped.
  if (t->autoKill_) {
    t->KillNow(true);
    return;
  }
  t->backwards_ = false;
  t->delayElapsed_ = t->delay_;
  t->GotoPosition(t->Infinite() ? t->duration_ : t->FullDuration(), true);
  if (t->IsAlive()) t->playing_ = false;
}

void TweenHandle::Pause() {
  if (Tween* t = Controllable("Pause")) t->playing_ = false;
}

void TweenHandle::Play() {
  Tween* t = Controllable("Play");
  if (!t) return;
  // Already at the end it is heading for, so there is nothing left to play.
  if (t->backwards_ ? t->position_ <= 0 : t->complete_) return;
  t->playing_ = true;
}

void TweenHandle::PlayForward() {
  Tween* t = Controllable("PlayForward");
  if (!t) return;
  t->backwards_ = false;
  if (!t->complete_) t->playing_ = true;
}

void TweenHandle::PlayBackwards() {
  Tween* t = Controllable("PlayBackwards");
  if (!t) return;
  t->backwards_ = true;
  // Works on a completed tween too, provided auto-kill was off; the first step back clears
  // complete_.
  if (t->position_ > 0) t->playing_ = true;
}

void TweenHandle::Restart(bool includeDelay) {
  Tween* t = Controllable("Restart");
  if (!t) return;
  t->Rewind(includeDelay, true);
  if (!t->IsAlive()) return;
  t->backwards_ = false;
  t->playing_ = true;
}

void TweenHandle::Rewind(bool includeDelay) {
  if (Tween* t = Controllable("Rewind")) t->Rewind(includeDelay, false);
}

void TweenHandle::Goto(float seconds, bool andPlay) {
  Tween* t = Controllable("Goto");
  if (!t) return;
  // Seeking counts the delay as served, so later play goes on from here without waiting.
  t->delayElapsed_ = t->delay_;
  t->GotoPosition(seconds, false);
  if (!t->IsAlive()) return;
  if (andPlay) {
    t->backwards_ = false;
    // A seek to the very end marks the tween complete without onComplete_ or auto-kill, so it
    // stays alive and stopped.
    t->playing_ = !t->complete_;
  } else {
    t->playing_ = false;
  }
}

// ---- Tweens ----

Tween* Tweens::Add(std::unique_ptr<Tween> tween) { return TweenManager::Get().Add(std::move(tween)); }

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return TweenManager::Get().KillWhere([target](Tween* t) { return t->BoundTo(target); }, complete);
}

int Tweens::KillMovesOf(const Object* target, bool complete) {
  if (!target) return 0;
  return TweenManager::Get().KillWhere([target](Tween* t) { return t->Moves(target); }, complete);
}

int Tweens::KillAll(bool complete) {
  // Also reaches tweens without a target, which Kill cannot match.
  return TweenManager::Get().KillWhere([](Tween*) { return true; }, complete);
}

// Paused tweens count as well, since playing_ is not looked at.
bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  return TweenManager::Get().CountWhere([target](Tween* t) { return t->BoundTo(target); }) > 0;
}

int Tweens::ActiveCount() {
  return TweenManager::Get().CountWhere([](Tween*) { return true; });
}

// Adds to the hooked step rather than replacing it: calling it while the main loop runs advances
// the tweens further in that frame.
void Tweens::Update(double scaledDelta, double unscaledDelta) {
  TweenManager::Get().Update(scaledDelta, unscaledDelta);
}

void Tweens::EnsureHooked() { TweenManager::Get().EnsureHooked(); }

void Tweens::SetDefaultEase(Ease ease) { TweenManager::Get().defaultEase = ease; }
Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase; }

}  // namespace engine
