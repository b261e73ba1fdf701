/*
 * Runs a pop-up's show and close steps straight through, ignoring the animation flag.
 */
#include "framework/ui/QovFloatDialog.h"

void QovFloatDialog::SignInFloatParentDialog(QovView* parent) { floatParentDialog = parent; }

void QovFloatDialog::MakeRelationship() { RegisterPopupOverTop(this); }

void QovFloatDialog::Show(bool /*playAnim*/) {
  BeginShow(true);
  DoBeforeShow();
  // The before-show callback may already have destroyed the pop-up.
  if (!IsAlive()) return;
  DoAfterShow();
}

void QovFloatDialog::Close(bool /*playAnim*/) { DoAfterClose(); }

void QovFloatDialog::DoAfterClose() { FinishPopupClose(floatParentDialog.Get()); }
