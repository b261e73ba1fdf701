#pragma once
// A sequence of tweens and callbacks on one time line. The sequence owns the tweens put in
// it; they no longer play on their own and are driven by the sequence (loops included).
// A sequence can only be built before it starts playing.
#include "engine/tween/Tween.h"

namespace engine {

class SequenceTween;

class TweenSequence : public TweenHandle {
 public:
  TweenSequence() = default;
  explicit TweenSequence(SequenceTween* sequence);

  // At the end of the time line.
  TweenSequence& Append(TweenHandle tween);
  // At the start time of the item added last.
  TweenSequence& Join(TweenHandle tween);
  TweenSequence& Insert(float time, TweenHandle tween);
  // At the start; everything else moves later by its length.
  TweenSequence& Prepend(TweenHandle tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(Callback cb);
  TweenSequence& InsertCallback(float time, Callback cb);

 private:
  SequenceTween* Building(const char* what) const;
};

}  // namespace engine
