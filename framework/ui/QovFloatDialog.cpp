#include "framework/ui/QovFloatDialog.h"

void QovFloatDialog::SignInFloatParentDialog(QovView* parent) { floatParentDialog = parent; }

void QovFloatDialog::MakeRelationship() { RegisterPopupOverTop(this); }

void QovFloatDialog::Show(bool /*playAnim*/) {
  gameObject()->SetActive(true);
  AdaptiveScreen();
  transform().SetAsLastSibling();
  sonDialog.Reset();
  floatSonDialog.clear();
  MakeRelationship();
  DoBeforeShow();
  if (!IsAlive()) return;
  DoAfterShow();
}

void QovFloatDialog::Close(bool /*playAnim*/) { DoAfterClose(); }

void QovFloatDialog::DoAfterClose() {
  if (QovView* parent = floatParentDialog.Get()) {
    if (CurrentTopDialog* record = CurrentTopDialog::Instance()) record->mCurrentTopDialog = parent;
    parent->SignOutFloatSonDialog(this);
  }
  if (!IsAlive()) return;
  RunOneShot(afterCloseCallback);
  if (!IsAlive()) return;
  AfterClose();
  if (IsAlive()) engine::DestroyImmediate(gameObject());
}
