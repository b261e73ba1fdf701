#pragma once
// The base of every view and dialog: shown by activating its object, closed by deactivating or
// destroying it. It carries the navigation every screen shares (a child shown in its place when it
// closes, a parent that comes back, the pop-ups floating over it, the jump with no way back), the
// back key, the fit to the safe area and four one-shot callbacks.
//
//   home->SetSonDialog(levelMap);  home->Close(true);   // the level map shows; closing it brings home back
//   levelMap->JumpTo(gameLevel);                         // no way back unless SetSonDialog is called too
//
// CurrentTopDialog records the view on top; pop-ups register over it when they show.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"

class QovView : public engine::Component {
  ENGINE_TYPE_NAME("QovView")

  engine::Ref<QovView> parentDialog;
  engine::Ref<QovView> sonDialog;
  std::vector<engine::Ref<QovView>> floatSonDialog;
  Callback<> JumpToCallback;
  // One-shot: each runs once when set and is cleared after it returns.
  Callback<> beforeShowCallback;
  Callback<> afterShowCallback;
  Callback<> afterCloseCallback;
  Callback<> afterJumpToCallback;
  bool isAdaptive = false;

  virtual void SignInFloatParentDialog(QovView* parent);
  virtual void SignInFloatSonDialog(QovView* floatson);
  virtual void SignOutFloatSonDialog(QovView* floatson);
  virtual void MakeRelationship();
  virtual void AdaptiveScreen();
  virtual void Show(bool playAnim);
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void Close(bool playAnim);
  virtual void DoAfterClose();
  virtual void AfterClose() {}
  virtual void BackKey();
  virtual void JumpTo(QovView* targetdialog);
  virtual void CloseToJump(bool playAnim);
  virtual void DoCloseToJump();
  virtual void DoClose();
  virtual void InitWidgets();

  // The before-show callback now, BeforeShow() one frame later; the same for after-show.
  void DoBeforeShow();
  void DoAfterShow();

  bool GetDialogActiveSelf() const;
  bool IsShow() const { return GetDialogActiveSelf(); }
  void SetSonDialog(QovView* son);
  // The registered pop-ups; ones destroyed meanwhile are dropped first.
  std::vector<engine::Ref<QovView>>& GetFloatSonDialog();
  void ClearFloatSonDialog() { floatSonDialog.clear(); }
  // Live pop-ups floating over this view.
  int FloatSonCount() const;
  static void SetBtnOnClick(engine::Button* btn, Callback<> onclik);

  void Update() override;

  // Runs the slot's callback once when it is set; the slot is empty afterwards, even when the
  // callback filled it again.
  static void RunOneShot(Callback<>& slot);

  // Closes every pop-up opened over this one, deepest first, ahead of a jump.
  void CloseFloatSonsToJump();
  // Pop-ups float over the view on top and are destroyed when they close.
  virtual bool IsPopup() const { return false; }

 protected:
  // The back-key part of the per-frame step, for views that replace Update and still want it.
  // One press reaches exactly one view: the pop-up drawn in front when one is open, else the
  // recorded top when it is live, else the front-most live view with nothing floating over it.
  void BackKeyStep();

  // The show steps every view and pop-up shares, up to and including MakeRelationship; a pop-up
  // also comes in front of its siblings.
  void BeginShow(bool toFront);
  // A pop-up's close: the top goes back to the view it floats over, the after-close steps run,
  // then it is destroyed.
  void FinishPopupClose(QovView* floatParent);

  void Deactivate();

 private:
  engine::Sequence HookNextFrame(bool before);
};

// What a pop-up does to register when it shows: logs the view on top, signs in over it (unless
// the pop-up itself is the top) and becomes the top.
void RegisterPopupOverTop(QovView* popup);

// The single record of the view on top.
class CurrentTopDialog : public Singleton<CurrentTopDialog> {
  ENGINE_TYPE_NAME("CurrentTopDialog")

  engine::Ref<QovView> mCurrentTopDialog;
};

