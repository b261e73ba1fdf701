#pragma once
// An odometer number: a row of one-digit texts in which each changed digit rolls in while the
// number counts in fixed steps from one value to another. Set `number` and it counts there.
//   score->SetNumberValue(1000);   // counts from what it shows, in about 1.5 s
// Made from the template "TextScore" (six digits); a count waits in scaled game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"

class TextScore : public engine::Component {
  ENGINE_TYPE_NAME("TextScore")
 public:
  static constexpr const char* kTemplate = "TextScore";

  std::vector<engine::Ref<engine::Text>> _activeNumbers;
  std::vector<engine::Ref<engine::Text>> _unactiveNumbers;
  float _duration = 1.5f;
  float _rollingDuration = 0.05f;
  int _numSpeed = 0;
  float _delay = 0.008f;
  engine::Vec2 _numberSize{};
  int _currentNumber = 0;
  int _fromNumber = 0;
  int _toNumber = 0;
  float _different = 0;
  std::vector<engine::TweenHandle> _tweener;
  bool _isRolling = false;
  Callback<> OnCompleteCallback;
  engine::SequenceHandle mCoroutineJumpNumber;

  // The `number` property.
  int number() const { return _toNumber; }
  void SetNumberValue(int value);

  void Change(int from, int to);
  void SetNumber(int v, bool isTween);
  void StartJumpNumber();
  void TestChange();

  void Awake() override;

  // Digit of v at `place` counted from the units; 0 past its last digit.
  static int DigitAt(int v, int place);

 private:
  engine::Sequence DoJumpNumber();
};
