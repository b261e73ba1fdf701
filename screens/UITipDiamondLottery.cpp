/*
 * Builds and runs a one-window slot reel. SetGetDiamond must come first: it draws the number of
 * rows, fills the list with random amounts and puts the prize last. AfterShow then starts Roll,
 * which tweens the content upwards while Update reuses three cells to display the whole list. When
 * the tween completes, the range caption is replaced by the prize and the dialog closes after a
 * short delay.
 */
#include "screens/UITipDiamondLottery.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/Speaker.h"
#include "screens/PopupKit.h"

namespace {

constexpr float kStartDelay = 0.3f;
constexpr float kLampSeconds = 0.2f;
constexpr float kCloseDelay = 0.5f;
// The window is one row high, so at most two rows are in view while it moves. The third cell is
// the spare that Update can place ahead unseen.
constexpr int kCells = 3;

engine::SceneObject* BuildUITipDiamondLottery() {
  using namespace popupkit;
  using L = UITipDiamondLottery;
  engine::RectTransform* root = Root("UITipDiamondLottery");
  auto* d = root->gameObject()->AddComponent<UITipDiamondLottery>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {560, 600}, &title);
  title->SetText("Lucky Diamonds");
  engine::RectTransform* frame = Rect("Frame", panel, {0.5f, 0.5f}, {0, 20}, {L::kContentWidth + 24, L::kRowHeight + 24});
  Picture(frame, "Textures/UI/panel_dark", true);
  engine::RectTransform* window = Rect("Window", frame, {0.5f, 0.5f}, {0, 0}, {L::kContentWidth, L::kRowHeight});
  // Clips the cells above and below the window.
  window->gameObject()->AddComponent<engine::RectMask2D>();
  // Anchored at the window's top: at 0 the first entry fills the window.
  engine::RectTransform* content = Rect("Content", window, {0.5f, 1}, {0, 0}, {L::kContentWidth, L::kRowHeight * kCells});
  // With the pivot at the top, resizing the content for more rows extends it downwards and leaves
  // the first entry in place.
  content->SetPivot({0.5f, 1});
  d->rectContent = content;
  for (int i = 0; i < kCells; ++i) {
    engine::RectTransform* cell = Rect("Cell" + std::to_string(i), content, {0.5f, 1}, {0, -L::kRowHeight * i},
                                       {L::kContentWidth, L::kRowHeight});
    cell->SetPivot({0.5f, 1});
    Picture(Rect("Diamond", cell, {0.5f, 0.5f}, {-70, 0}, {64, 64}), "Textures/UI/icon_diamond_medium");
    d->transformDiamond.emplace_back(cell);
    d->textsDiamond.emplace_back(Caption(Rect("Amount", cell, {0.5f, 0.5f}, {40, 0}, {160, 80}), 56, kGold, true));
  }
  // The pointer at the middle row.
  Picture(Rect("Pointer", frame, {1, 0.5f}, {26, 0}, {48, 48}), "Textures/UI/icon_arrow")->SetColor({1, 0.4f, 0.3f, 1});
  d->textDiamondRange = Caption(Rect("Range", panel, {0.5f, 0}, {0, 150}, {400, 60}), 44);
  engine::RectTransform* off = Rect("StartOff", panel, {0.5f, 0}, {0, 70}, {60, 60});
  Picture(off, "Textures/UI/circle")->SetColor({0.55f, 0.55f, 0.6f, 1});
  d->mStartOff = off->gameObject();
  engine::RectTransform* on = Rect("StartOn", panel, {0.5f, 0}, {0, 70}, {60, 60});
  Picture(on, "Textures/UI/circle")->SetColor({1, 0.85f, 0.2f, 1});
  d->mStartOn = on->gameObject();
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipDiamondLottery", BuildUITipDiamondLottery);

std::string Range(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

}  // namespace

// The arguments come as prize, maximum, minimum, whereas Range takes low before high. The prize is
// not checked against the limits, which shape just the filler amounts and the caption.
void UITipDiamondLottery::SetGetDiamond(int diamondget, int diamondmax, int diamondmin) {
  diamondCount = diamondget;
  rollCount = engine::Random::Range(kMinRoll, kMaxRoll + 1);
  diamondList.clear();
  for (int i = 0; i < rollCount - 1; ++i) diamondList.push_back(engine::Random::Range(diamondmin, diamondmax + 1));
  // The prize goes in last, at index rollCount - 1, after rollCount - 1 fillers.
  diamondList.push_back(diamondget);
  // Just the first three entries have cells at this point, and Update writes the later ones as the
  // cells are reused.
  for (size_t i = 0; i < textsDiamond.size() && i < diamondList.size(); ++i)
    if (engine::Text* t = textsDiamond[i].Get()) t->SetText(std::to_string(diamondList[i]));
  if (engine::RectTransform* content = rectContent.Get()) {
    content->SetSizeDelta({kContentWidth, static_cast<float>(rollCount) * kRowHeight});
    content->SetAnchoredPosition({0, 0});
  }
  if (engine::Text* t = textDiamondRange.Get()) t->SetText(Range(diamondmin, diamondmax));
}

// Exactly one of the two overlapping circles is on, which makes them look like a single lamp.
void UITipDiamondLottery::SetLamp(bool lit) {
  if (mStartOn) mStartOn->SetActive(lit);
  if (mStartOff) mStartOff->SetActive(!lit);
}

void UITipDiamondLottery::BeforeShow() { SetLamp(false); }

// Roll takes its distance from rollCount, so the amounts must be set before the dialog has
// finished showing.
void UITipDiamondLottery::AfterShow() { StartSequence(Roll()); }

engine::Sequence UITipDiamondLottery::Roll() {
  co_await engine::WaitSeconds(kStartDelay);
  // Lets Update begin recycling, and it has to be on while the tween moves the content or the reel
  // would run out of cells after three rows.
  isRolling = true;
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayStartRoll();
  if (engine::RectTransform* content = rectContent.Get()) {
    engine::Ref<UITipDiamondLottery> self(this);
    engine::DOAnchorPosY(content, static_cast<float>(rollCount) * kRowHeight - kRowHeight / 2, kRollSeconds)
        .SetEase(engine::Tweens::DefaultEase())
        .OnComplete([self] {
          UITipDiamondLottery* d = self.Get();
          if (!d) return;
          // Stops the recycling before the result is shown, so the cells no longer change.
          d->isRolling = false;
          if (engine::Text* t = d->textDiamondRange.Get()) t->SetText("X " + std::to_string(d->diamondCount));
          if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayGetCoin();
          // The reference is passed as a parameter because parameters are copied into the
          // coroutine's frame. A capture would live in the temporary lambda, which is gone by the
          // time the wait ends.
          d->StartSequence([](engine::Ref<UITipDiamondLottery> me) -> engine::Sequence {
            co_await engine::WaitSeconds(kCloseDelay);
            if (UITipDiamondLottery* dd = me.Get(); dd && dd->TryLatchAction()) dd->Close(true);
          }(self));
        });
  }
  // The tween runs on its own, so the lamp flashes during the first moments of the roll and does
  // not delay it.
  SetLamp(true);
  co_await engine::WaitSeconds(kLampSeconds);
  SetLamp(false);
}

// Moves the cell that has just left the top of the window to two rows below the current one, and
// gives it that row's amount.
void UITipDiamondLottery::Update() {
  if (!isRolling) return;
  engine::RectTransform* content = rectContent.Get();
  if (!content) return;
  const int row = static_cast<int>(std::floor(content->anchoredPosition().y / kRowHeight));
  // In row 0 the cells still stand where they were built, and a row already handled needs no
  // second move.
  if (row == 0 || row == lastIndex) return;
  lastIndex = row;
  // Row 1 moves cell 0, row 2 cell 1, row 3 cell 2, and row 4 cell 0 again. At row 1, cell 0 goes
  // to y = -98 - 196 = -294, the place of entry 3, and takes its text from diamondList[3].
  const int cell = row % kCells == 0 ? kCells - 1 : row % kCells - 1;
  if (cell < 0 || cell >= static_cast<int>(transformDiamond.size())) return;
  if (engine::RectTransform* r = transformDiamond[static_cast<size_t>(cell)].Get())
    r->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(row) - 2 * kRowHeight});
  // Near the end there is no entry two rows ahead, so the text is left as it was.
  if (row + 2 < static_cast<int>(diamondList.size()) && cell < static_cast<int>(textsDiamond.size()))
    if (engine::Text* t = textsDiamond[static_cast<size_t>(cell)].Get())
      t->SetText(std::to_string(diamondList[static_cast<size_t>(row + 2)]));
}
