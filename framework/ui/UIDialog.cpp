/*
 * Shows, closes and jumps by running sequences that play the animations one at a time and take the
 * final step after the last. Without animations, or while the object is inactive in the hierarchy,
 * that final step runs at once.
 */
#include "framework/ui/UIDialog.h"

#include <cmath>

void UIDialog::PlayShowSteps(bool playAnim) {
  DoBeforeShow();
  if (!IsAlive()) return;
  if (playAnim && HasAnims() && CanRunChain()) {
    StartSequence(OneByOneShowAnim(0));
  } else {
    DoAfterShow();
  }
}

void UIDialog::Show(bool playAnim) {
  BeginShow(false);
  PlayShowSteps(playAnim);
}

bool UIDialog::CanRunChain() const { return IsAlive() && gameObject()->activeInHierarchy(); }

float UIDialog::WaitOf(engine::TweenComponent* anim) {
  float d = anim->Duration(true);
  if (std::isinf(d)) d = anim->Duration(false);
  return d > 0 ? d : 0;
}

engine::Sequence UIDialog::OneByOneShowAnim(int index) {
  const int n = static_cast<int>(anims.size());
  for (int k = index; k < n; ++k) {
    engine::TweenComponent* anim = anims[static_cast<size_t>(k)].Get();
    if (!anim) continue;
    anim->DOPlayForward();
    co_await engine::WaitSeconds(WaitOf(anim));
  }
  DoAfterShow();
}

engine::Sequence UIDialog::CloseChain(int index, bool toJump) {
  const int n = static_cast<int>(anims.size());
  // Clamped to the last entry: with 3 animations, index 5 starts at 2. An empty list starts at -1
  // and goes straight to the final step.
  for (int k = index < n ? index : n - 1; k >= 0; --k) {
    engine::TweenComponent* anim = anims[static_cast<size_t>(k)].Get();
    if (!anim) continue;
    anim->DOPlayBackwards();
    co_await engine::WaitSeconds(WaitOf(anim));
  }
  // Both calls are virtual, and UIFloatDialog's versions destroy the pop-up, so nothing of it may
  // be used after them.
  if (toJump) {
    DoCloseToJump();
  } else {
    DoAfterClose();
  }
}

engine::Sequence UIDialog::OneByOneCloseAnim(int index) { return CloseChain(index, false); }
engine::Sequence UIDialog::OneByOneCloseToJumpAnim(int index) { return CloseChain(index, true); }

void UIDialog::Close(bool playAnim) {
  if (playAnim && HasAnims() && CanRunChain()) {
    StartSequence(OneByOneCloseAnim(static_cast<int>(anims.size()) - 1));
  } else {
    DoAfterClose();
  }
}

void UIDialog::CloseToJump(bool playAnim) {
  if (playAnim && HasAnims() && CanRunChain()) {
    StartSequence(OneByOneCloseToJumpAnim(static_cast<int>(anims.size()) - 1));
  } else {
    DoCloseToJump();
  }
}
