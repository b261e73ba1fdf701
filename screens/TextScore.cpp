/*
 * Counts a row of digit texts from one value to another: Change picks the step, then a sequence
 * adds it every _rollingDuration seconds and redraws through SetNumber until the target is
 * reached. Each column owns two texts, one shown and one waiting. A changed digit slides both and
 * swaps them between the two lists, so the lists must stay paired by index. The slides travel the
 * digit height that Awake measured.
 */
#include "screens/TextScore.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopupKit.h"

namespace {

constexpr int kTemplateDigits = 6;
constexpr engine::Vec2 kDigitSize{40, 60};

engine::RectTransform* RectOf(engine::Text* text) { return dynamic_cast<engine::RectTransform*>(&text->transform()); }

engine::SceneObject* BuildTextScore() {
  engine::RectTransform* root = popupkit::Rect(TextScore::kTemplate, nullptr, {0.5f, 0.5f}, {0, 0},
                                               {kDigitSize.x * kTemplateDigits, kDigitSize.y});
  root->gameObject()->AddComponent<engine::RectMask2D>();
  std::vector<engine::Ref<engine::Text>> active, spare;
  for (int i = 0; i < kTemplateDigits; ++i) {
    // Centres the digits on the root: in a row 240 wide the first stands at -100 and the last at
    // 100.
    const float x = kDigitSize.x * (static_cast<float>(i) + 0.5f) - kDigitSize.x * kTemplateDigits / 2;
    for (int k = 0; k < 2; ++k) {
      engine::RectTransform* r =
          popupkit::Rect((k ? "Spare" : "Digit") + std::to_string(i), root, {0.5f, 0.5f}, {x, 0}, kDigitSize);
      engine::Text* t = popupkit::Caption(r, 48, popupkit::kGold, true);
      t->SetText("0");
      (k ? spare : active).emplace_back(t);
    }
  }
  auto* score = root->gameObject()->AddComponent<TextScore>();
  score->_activeNumbers = active;
  score->_unactiveNumbers = spare;
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(TextScore::kTemplate, BuildTextScore);

}  // namespace

void TextScore::Awake() {
  if (_activeNumbers.empty() || _unactiveNumbers.empty() || !_activeNumbers.front()) return;
  if (engine::RectTransform* r = RectOf(_activeNumbers.front().Get())) _numberSize = r->sizeDelta();
}

int TextScore::DigitAt(int v, int place) {
  // Widened before the sign is dropped, because the smallest int has no positive counterpart in an
  // int.
  long long n = std::llabs(static_cast<long long>(v));
  for (int i = 0; i < place; ++i) n /= 10;
  return static_cast<int>(n % 10);
}

// Compares with the target, not the number on show, so asking again for the goal of a running
// count changes nothing.
void TextScore::SetNumberValue(int value) {
  if (value != _toNumber) Change(_currentNumber, value);
}

void TextScore::Change(int from, int to) {
  if (_isRolling && from == _fromNumber && to == _toNumber) return;
  const bool sameWay = (to - from > 0 && _different > 0) || (to - from < 0 && _different < 0);
  // A count extended in the same direction goes on from where it is: at 40 on the way from 0 to
  // 100, Change(100, 200) keeps 40 and 0, and the step becomes 200 / 30 rounded up, 7. Anything
  // else restarts at `from`.
  if (!(_isRolling && from == _toNumber && sameWay)) {
    _currentNumber = from;
    _fromNumber = from;
  }
  _toNumber = to;
  _different = static_cast<float>(to - _fromNumber);
  // Steps per count, rounded so 1.5 / 0.05 reads as exactly 30.
  const double steps = std::round(static_cast<double>(_duration) / _rollingDuration * 1e4) / 1e4;
  _numSpeed = static_cast<int>(std::ceil((to - _fromNumber) / steps));
  // Rounding up takes small falls to zero, as -20 / 30 does, and a zero step would never arrive.
  if (_numSpeed == 0) _numSpeed = to >= _fromNumber ? 1 : -1;
  // Written without a slide, so the first step has the starting digits to compare with.
  SetNumber(_currentNumber, false);
  _isRolling = true;
  StartJumpNumber();
}

void TextScore::StartJumpNumber() {
  mCoroutineJumpNumber.Stop();
  mCoroutineJumpNumber = StartSequence(DoJumpNumber());
}

engine::Sequence TextScore::DoJumpNumber() {
  for (;;) {
    const int next = _currentNumber + _numSpeed;
    // The last step is cut to the target: 0 to 1000 in steps of 34 reaches 986, then 1000 instead
    // of 1020.
    _currentNumber = _numSpeed > 0 ? std::min(next, _toNumber) : std::max(next, _toNumber);
    SetNumber(_currentNumber, true);
    if (_currentNumber == _toNumber) break;
    co_await engine::WaitSeconds(_rollingDuration);
  }
  _isRolling = false;
  if (OnCompleteCallback) OnCompleteCallback();
  co_await engine::WaitFrame();
}

void TextScore::SetNumber(int v, bool isTween) {
  const int n = static_cast<int>(_activeNumbers.size());
  if (!isTween) {
    for (int i = 0; i < n; ++i)
      if (engine::Text* t = _activeNumbers[static_cast<size_t>(i)].Get()) t->SetText(std::to_string(DigitAt(v, n - 1 - i)));
    return;
  }
  // The last step's slides must end before the columns are laid out again, or they would keep
  // moving the same texts.
  for (engine::TweenHandle& t : _tweener) t.Kill(true);
  _tweener.clear();
  const float h = _numberSize.y;
  const bool rising = _numSpeed > 0;
  for (int i = 0; i < n && i < static_cast<int>(_unactiveNumbers.size()); ++i) {
    engine::Text* shown = _activeNumbers[static_cast<size_t>(i)].Get();
    engine::Text* spare = _unactiveNumbers[static_cast<size_t>(i)].Get();
    if (!shown || !spare) continue;
    engine::RectTransform* shownRect = RectOf(shown);
    engine::RectTransform* spareRect = RectOf(spare);
    if (!shownRect || !spareRect) continue;
    spare->SetText(std::to_string(DigitAt(v, n - 1 - i)));
    // A rising count brings the new digit in from below and pushes the old one out above; a
    // falling count does the reverse.
    spareRect->SetAnchoredPosition({spareRect->anchoredPosition().x, rising ? -h : h});
    shownRect->SetAnchoredPosition({spareRect->anchoredPosition().x, 0});
    if (shown->text() == spare->text()) continue;
    // Columns start one after another but finish together: the sixth waits 0.04 s and slides for
    // the remaining 0.01 s.
    const float delay = _delay * static_cast<float>(i);
    const float seconds = _rollingDuration - delay;
    _tweener.push_back(engine::DOAnchorPosY(shownRect, rising ? h : -h, seconds).SetDelay(delay).SetEase(engine::Ease::Linear));
    _tweener.push_back(engine::DOAnchorPosY(spareRect, 0, seconds).SetDelay(delay).SetEase(engine::Ease::Linear));
    // The incoming text becomes the shown one, which the next step reads and slides out.
    std::swap(_activeNumbers[static_cast<size_t>(i)], _unactiveNumbers[static_cast<size_t>(i)]);
  }
}

void TextScore::TestChange() {
  const int ran = engine::Random::Range(1, 10000);
  Change(20, 150);
  engine::Log::Write("ran" + std::to_string(ran));
}
