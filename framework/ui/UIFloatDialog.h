#pragma once
// The game's pop-up: made from its template when needed, drawn above its siblings, registered as
// the floating child of the view on top and then the top itself. It closes from any of its close
// buttons, hands the top back to its parent and destroys itself once closed, and can make its
// parent view jump to another view (quit, give up, next level).
//
// Presses latch: once the pop-up has taken an action (close, buy, pay, watch, use, collect)
// further presses are ignored until it is gone. Derived pop-ups call TryLatchAction() first in
// their button handlers; a video that fails or is closed early releases the latch.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIDialog.h"

class UIFloatDialog : public UIDialog {
  ENGINE_TYPE_NAME("UIFloatDialog")

  engine::Ref<QovView> floatParentDialog;
  // Set by the template; an entry may be empty.
  std::vector<engine::Ref<UIButton>> mCloseBtn;

  void SignInFloatParentDialog(QovView* parent) override;
  void MakeRelationship() override;
  void AdaptiveScreen() override {}
  void Show(bool playAnim) override;
  void DoAfterClose() override;
  void BackKey() override;
  bool IsPopup() const override { return true; }
  void JumpTo(QovView* targetdialog) override { CloseFloatBrotherDialogToJump(targetdialog); }
  void DoCloseToJump() override;

  void CloseForBtn();
  void CloseFloatBrotherDialogToJump(QovView* targetdialog);

  // True the first time (the action goes ahead), false while an earlier action holds the latch.
  bool TryLatchAction();
  void ReleaseActionLatch() { actionLatched = false; }
  bool IsActionLatched() const { return actionLatched; }

  void Awake() override;

 private:
  bool actionLatched = false;
};
