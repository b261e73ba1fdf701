#include "framework/ui/UIFloatDialog.h"

void UIFloatDialog::Awake() {
  // A close button may outlive the pop-up (one placed outside it): its click then does nothing.
  engine::Ref<UIFloatDialog> self(this);
  for (const engine::Ref<UIButton>& btn : mCloseBtn) {
    if (UIButton* b = btn.Get()) b->onClick().AddListener([self] {
      if (UIFloatDialog* d = self.Get()) d->CloseForBtn();
    });
  }
}

void UIFloatDialog::SignInFloatParentDialog(QovView* parent) { floatParentDialog = parent; }

void UIFloatDialog::MakeRelationship() { RegisterPopupOverTop(this); }

void UIFloatDialog::Show(bool playAnim) {
  BeginShow(true);
  PlayShowSteps(playAnim);
}

void UIFloatDialog::DoAfterClose() { FinishPopupClose(floatParentDialog.Get()); }

void UIFloatDialog::BackKey() {
  if (FloatSonCount() != 0 || !TryLatchAction()) return;
  Close(true);
}

void UIFloatDialog::CloseForBtn() {
  if (!TryLatchAction()) return;
  Close(true);
}

bool UIFloatDialog::TryLatchAction() {
  if (actionLatched) return false;
  actionLatched = true;
  return true;
}

void UIFloatDialog::CloseFloatBrotherDialogToJump(QovView* targetdialog) {
  QovView* parent = floatParentDialog.Get();
  if (!parent) return;
  engine::Ref<QovView> parentRef(parent);
  engine::Ref<QovView> target(targetdialog);
  JumpToCallback = [parentRef, target] {
    if (QovView* p = parentRef.Get()) p->JumpTo(target.Get());
  };
  // Counted once: the others leave the list as they close at once.
  const std::vector<engine::Ref<QovView>> siblings = parent->floatSonDialog;
  bool registered = false;
  for (int i = static_cast<int>(siblings.size()) - 1; i >= 0; --i) {
    QovView* sibling = siblings[static_cast<size_t>(i)].Get();
    if (!sibling) continue;
    registered = registered || sibling == this;
    // Pop-ups opened over it go first: none may stay over the view jumped to.
    sibling->CloseFloatSonsToJump();
    if (sibling->IsAlive()) sibling->CloseToJump(sibling == this);
  }
  // Its parent was shown again meanwhile and forgot it: the jump still goes through this pop-up.
  if (!registered && IsAlive()) {
    CloseFloatSonsToJump();
    if (IsAlive()) CloseToJump(true);
  }
}

void UIFloatDialog::DoCloseToJump() {
  if (QovView* parent = floatParentDialog.Get()) parent->SignOutFloatSonDialog(this);
  if (!IsAlive()) return;
  RunOneShot(JumpToCallback);
  if (!IsAlive()) return;
  RunOneShot(afterJumpToCallback);
  if (!IsAlive()) return;
  AfterClose();
  if (IsAlive()) engine::DestroyImmediate(gameObject());
}
