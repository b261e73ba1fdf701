/*
 * Builds a time line of tweens and callbacks and plays it as a single tween. The builder calls
 * pass through Building(), which refuses a sequence that has started or is nested; Adopt() then
 * takes a tween over from the manager, and Place() or PlaceCallback() sets its time and stretches
 * duration_. While playing, Render() receives the old and new time, hands each child it touches
 * its own local time and runs the callbacks crossed on the way.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenInternal.h"

namespace engine {
namespace {
// A callback at 0.1 s is reached on the frame whose float time sum lands a hair below it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

class SequenceTween : public Tween {
 public:
  explicit SequenceTween(Object* target) : Tween(TweenKind::Sequence, target) {}

  struct Item {
    double start = 0;
    std::unique_ptr<Tween> tween;  // or a callback
    Tween::Callback callback;
    double Span() const { return tween ? tween->delay_ + tween->FullDuration() : 0.0; }
  };

  // Takes a new tween in; false (logged) when it cannot be nested.
  bool Adopt(const TweenHandle& handle, const char* what, std::unique_ptr<Tween>& out) {
    Tween* t = handle.Get();
    if (!t) {
      Log::Warning(std::string("Tween: sequence ") + what + " of an inactive tween ignored");
      return false;
    }
    // These tests keep a tween from entering itself, having two parents or being taken over
    // halfway. They come before DetachTween, so a refused tween stays with the manager.
    if (t == this || t->parent_ || t->started_) {
      Log::Warning(std::string("Tween: sequence ") + what + " of a tween already playing or nested ignored");
      return false;
    }
    out = DetachTween(t);
    if (!out) {
      Log::Warning(std::string("Tween: sequence ") + what + " of an unknown tween ignored");
      return false;
    }
    t->parent_ = this;
    t->autoKill_ = false;
    t->playing_ = true;
    // An endless child would have no usable end for the items after it. The loop count must be
    // settled here, before Place() reads Span().
    if (t->Infinite()) {
      Log::Warning("Tween: endless loops inside a sequence play once");
      t->loops_ = 1;
    }
    // A sequence of a target's tweens goes with that target, callbacks included.
    if (!targetLife_ && t->targetLife_) {
      target_ = t->target_;
      targetLife_ = t->targetLife_;
    }
    return true;
  }

  // Appending a 2 s tween to an empty sequence gives start 0 and duration 2; joining a 3 s one
  // gives start 0 and duration 3, so the next append starts at 3. A negative start becomes 0.
  // Items stay in the order they were added, not sorted by start, and Render() walks them in that
  // order.
  void Place(double start, std::unique_ptr<Tween> tween, bool front = false) {
    Item item;
    item.start = std::max(0.0, start);
    item.tween = std::move(tween);
    const double end = item.start + item.Span();
    lastStart_ = item.start;
    duration_ = std::max(duration_, end);
    if (front) {
      items_.insert(items_.begin(), std::move(item));
    } else {
      items_.push_back(std::move(item));
    }
  }

  // Leaves lastStart_ alone, so a Join after a callback lines up with the last placed tween.
  void PlaceCallback(double start, Tween::Callback cb) {
    Item item;
    item.start = std::max(0.0, start);
    item.callback = std::move(cb);
    duration_ = std::max(duration_, item.start);
    items_.push_back(std::move(item));
  }

  // lastStart_ moves along with the items, so a later Join still meets the same tween.
  void Shift(double by) {
    for (Item& it : items_) it.start += by;
    lastStart_ += by;
    duration_ += by;
  }

  double lastStart_ = 0;

 protected:
  void Startup() override { fresh_ = true; }

  bool Moves(const Object* target) const override {
    for (const Item& it : items_) {
      if (it.tween && it.tween->IsAlive() && it.tween->Moves(target)) return true;
    }
    return false;
  }

  // The children have left the manager's list, so their end has to be passed on from here.
  void OnDie() override {
    for (Item& it : items_) {
      if (it.tween) it.tween->Die();
    }
  }

  void Render(double from, double to, int /*loop*/, bool jump) override {
    // Callbacks at the very start run when the sequence (or a restarted loop) begins.
    const bool inclusive = fresh_;
    // Cleared at once, so only the first render after a start counts the starting time as crossed.
    fresh_ = false;
    if (to >= from) {
      for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        const double s = it.start;
        if (it.tween) {
          Tween* c = it.tween.get();
          // Skips children that this step does not touch. For a start of 1 and a span of 2, a step
          // from 2.9 to 3.2 still reaches the child with time 2.2, past its span, so its last
          // stretch is not lost.
          if (!c->IsAlive() || to < s || from > s + it.Span()) continue;
          c->GotoAsChild(to - s, jump);
        } else if (!jump && it.callback && s - kTimeEpsilon <= to &&
                   (s - kTimeEpsilon > from || (inclusive && s >= from))) {
          // The tolerance shifts the trigger time but still lets it be crossed only once per pass.
          // A callback at 0.1 triggers from 0.09999: a step ending at 0.099995 runs it, and the
          // next step, starting there, does not.
          it.callback();
        }
        // Code run by an item can end this sequence, so the walk stops as soon as it is no longer
        // valid.
        if (!Valid()) return;
      }
    } else {
      // Backwards the list is walked in reverse, so where several children write the same value
      // the earliest one writes last and its value stays.
      for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        const double s = it.start;
        if (it.tween) {
          Tween* c = it.tween.get();
          if (!c->IsAlive() || to > s + it.Span() || from < s) continue;
          // A step back from 1.2 to 0.5 over a child starting at 1 would give -0.5; clamping to 0
          // puts the child at its beginning.
          c->GotoAsChild(std::max(0.0, to - s), jump);
        } else if (!jump && it.callback && s + kTimeEpsilon >= to && s + kTimeEpsilon < from) {
          it.callback();
        }
        if (!Valid()) return;
      }
    }
    // Jumps run no callbacks. After a jump to the start the flag is set again, or a callback at
    // time 0 would be missed, since its trigger time is not greater than a from of 0.
    if (jump && to <= 0) fresh_ = true;
  }

 private:
  std::vector<Item> items_;
  bool fresh_ = true;
};

TweenSequence::TweenSequence(SequenceTween* sequence) : TweenHandle(sequence) {}

// Returns null for an empty handle without logging, and with a warning once building is over. The
// callers then do nothing and still return themselves, so a chain of calls goes on.
SequenceTween* TweenSequence::Building(const char* what) const {
  auto* s = dynamic_cast<SequenceTween*>(Get());
  if (!s) return nullptr;
  if (s->started() || s->IsNested()) {
    Log::Warning(std::string("Tween: sequence ") + what + " ignored once the sequence has started");
    return nullptr;
  }
  return s;
}

TweenSequence& TweenSequence::Append(TweenHandle tween) {
  std::unique_ptr<Tween> t;
  if (SequenceTween* s = Building("Append"); s && s->Adopt(tween, "Append", t)) s->Place(s->duration(), std::move(t));
  return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle tween) {
  std::unique_ptr<Tween> t;
  if (SequenceTween* s = Building("Join"); s && s->Adopt(tween, "Join", t)) s->Place(s->lastStart_, std::move(t));
  return *this;
}

TweenSequence& TweenSequence::Insert(float time, TweenHandle tween) {
  std::unique_ptr<Tween> t;
  if (SequenceTween* s = Building("Insert"); s && s->Adopt(tween, "Insert", t)) s->Place(time, std::move(t));
  return *this;
}

TweenSequence& TweenSequence::Prepend(TweenHandle tween) {
  std::unique_ptr<Tween> t;
  if (SequenceTween* s = Building("Prepend"); s && s->Adopt(tween, "Prepend", t)) {
    // The length has to be read before the tween is moved into Place(). Prepending 2 s to items at
    // 0 and 1 puts them at 2 and 3, with the new one at 0.
    s->Shift(t->delay_ + t->FullDuration());
    s->Place(0, std::move(t), true);
  }
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // Only the end moves: the next Append starts later, while Join still uses the last tween's
  // start.
  if (SequenceTween* s = Building("AppendInterval")) s->duration_ += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  if (SequenceTween* s = Building("PrependInterval")) s->Shift(std::max(0.0f, seconds));
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback cb) {
  if (SequenceTween* s = Building("AppendCallback")) s->PlaceCallback(s->duration(), std::move(cb));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, Callback cb) {
  if (SequenceTween* s = Building("InsertCallback")) s->PlaceCallback(time, std::move(cb));
  return *this;
}

TweenSequence Tweens::Sequence(Object* target) {
  auto seq = std::make_unique<SequenceTween>(target);
  SequenceTween* raw = seq.get();
  Add(std::move(seq));
  return TweenSequence(raw);
}

}  // namespace engine
