#include "framework/ui/QovView.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace {

// Which view takes this frame's back press. It is chosen at the first view's step of the frame,
// before any of them has reacted, so a pop-up closing under the press cannot hand it on to the
// view below in the same frame.
struct BackKeyChoice {
  int64_t frame = -1;
  engine::Ref<QovView> target;
  bool hooked = false;
};

BackKeyChoice& Choice() {
  static BackKeyChoice c;
  if (!c.hooked) {
    c.hooked = true;
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
      Choice().frame = -1;
      Choice().target.Reset();
    });
  }
  return c;
}

bool Live(const QovView* v) {
  return v && v->IsAlive() && v->isActiveAndEnabled();
}

QovView* ChooseBackKeyTarget() {
  // A pop-up drawn in front takes the press even when the record went back to a view under it
  // (the pop-up it was opened over closed first).
  QovView* frontPopup = nullptr;
  for (QovView* v : engine::FindObjectsOfType<QovView>())
    if (Live(v) && v->IsPopup() && v->FloatSonCount() == 0) frontPopup = v;
  if (frontPopup) return frontPopup;
  if (CurrentTopDialog* record = CurrentTopDialog::Instance()) {
    QovView* top = record->mCurrentTopDialog.Get();
    if (Live(top)) return top;
  }
  // The record names nothing shown (a hidden view, a destroyed pop-up): take the view drawn in
  // front, that is the last one in drawing order with nothing floating over it.
  QovView* front = nullptr;
  for (QovView* v : engine::FindObjectsOfType<QovView>())
    if (Live(v) && v->FloatSonCount() == 0) front = v;
  return front;
}

}  // namespace

void QovView::RunOneShot(Callback<>& slot) {
  if (!slot) return;
  // Run from a copy: the callback may write its own slot, which must not free it mid-run.
  Callback<> run = std::move(slot);
  slot = nullptr;
  run();
  slot = nullptr;
}

void QovView::SignInFloatParentDialog(QovView* /*parent*/) {}

void QovView::SignInFloatSonDialog(QovView* floatson) {
  if (!floatson) return;
  floatson->SignInFloatParentDialog(this);
  floatSonDialog.emplace_back(floatson);
}

void QovView::SignOutFloatSonDialog(QovView* floatson) {
  auto it = std::find_if(floatSonDialog.begin(), floatSonDialog.end(),
                         [&](const engine::Ref<QovView>& r) { return r.Get() == floatson; });
  if (floatson && it != floatSonDialog.end()) floatSonDialog.erase(it);
  GetFloatSonDialog();
}

void QovView::MakeRelationship() {
  if (CurrentTopDialog* record = CurrentTopDialog::Instance()) record->mCurrentTopDialog = this;
}

void QovView::AdaptiveScreen() {
  if (isAdaptive) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  const float w = static_cast<float>(engine::Platform::ScreenWidth());
  const float h = static_cast<float>(engine::Platform::ScreenHeight());
  if (rect && w > 0 && h > 0) {
    const engine::Rect safe = engine::Platform::SafeArea();
    rect->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
  }
  isAdaptive = true;
}

void QovView::BeginShow(bool toFront) {
  gameObject()->SetActive(true);
  AdaptiveScreen();
  if (toFront) transform().SetAsLastSibling();
  sonDialog.Reset();
  floatSonDialog.clear();
  MakeRelationship();
}

void QovView::FinishPopupClose(QovView* floatParent) {
  if (floatParent) {
    if (CurrentTopDialog* record = CurrentTopDialog::Instance()) record->mCurrentTopDialog = floatParent;
    floatParent->SignOutFloatSonDialog(this);
  }
  if (!IsAlive()) return;
  RunOneShot(afterCloseCallback);
  if (!IsAlive()) return;
  AfterClose();
  if (IsAlive()) engine::DestroyImmediate(gameObject());
}

void QovView::CloseFloatSonsToJump() {
  // A copy: each one leaves the list as it closes.
  const std::vector<engine::Ref<QovView>> sons = floatSonDialog;
  for (auto it = sons.rbegin(); it != sons.rend(); ++it) {
    QovView* son = it->Get();
    if (!son) continue;
    son->CloseFloatSonsToJump();
    if (son->IsAlive()) son->CloseToJump(false);
  }
}

void QovView::Show(bool /*playAnim*/) {
  BeginShow(false);
  DoBeforeShow();
  if (!IsAlive()) return;
  DoAfterShow();
}

engine::Sequence QovView::HookNextFrame(bool before) {
  co_await engine::WaitFrame();
  if (before) {
    BeforeShow();
  } else {
    AfterShow();
  }
}

void QovView::DoBeforeShow() {
  RunOneShot(beforeShowCallback);
  if (IsAlive() && gameObject()->activeInHierarchy()) StartSequence(HookNextFrame(true));
}

void QovView::DoAfterShow() {
  RunOneShot(afterShowCallback);
  if (IsAlive() && gameObject()->activeInHierarchy()) StartSequence(HookNextFrame(false));
}

void QovView::Close(bool /*playAnim*/) { DoAfterClose(); }

void QovView::DoAfterClose() {
  if (QovView* son = sonDialog.Get()) {
    son->Show(true);
  } else if (QovView* parent = parentDialog.Get()) {
    parent->Show(true);
  }
  if (!IsAlive()) return;
  RunOneShot(afterCloseCallback);
  if (!IsAlive()) return;
  AfterClose();
  Deactivate();
}

void QovView::BackKey() {
  if (FloatSonCount() == 0) Close(true);
}

void QovView::JumpTo(QovView* targetdialog) {
  engine::Ref<QovView> target(targetdialog);
  JumpToCallback = [target] {
    if (QovView* t = target.Get()) t->Show(true);
  };
  CloseToJump(true);
}

void QovView::CloseToJump(bool /*playAnim*/) { DoCloseToJump(); }

void QovView::DoCloseToJump() {
  RunOneShot(JumpToCallback);
  if (!IsAlive()) return;
  RunOneShot(afterJumpToCallback);
  if (!IsAlive()) return;
  AfterClose();
  Deactivate();
}

void QovView::DoClose() { BackKey(); }

void QovView::InitWidgets() { Deactivate(); }

void QovView::Deactivate() {
  if (IsAlive() && gameObject()) gameObject()->SetActive(false);
}

bool QovView::GetDialogActiveSelf() const { return gameObject() && gameObject()->activeSelf(); }

void QovView::SetSonDialog(QovView* son) {
  sonDialog = son;
  if (son) son->parentDialog = this;
}

std::vector<engine::Ref<QovView>>& QovView::GetFloatSonDialog() {
  floatSonDialog.erase(std::remove_if(floatSonDialog.begin(), floatSonDialog.end(),
                                      [](const engine::Ref<QovView>& r) { return !r; }),
                       floatSonDialog.end());
  return floatSonDialog;
}

int QovView::FloatSonCount() const {
  return static_cast<int>(std::count_if(floatSonDialog.begin(), floatSonDialog.end(),
                                        [](const engine::Ref<QovView>& r) { return static_cast<bool>(r); }));
}

void QovView::SetBtnOnClick(engine::Button* btn, Callback<> onclik) {
  if (btn && onclik) btn->onClick().AddListener(std::move(onclik));
}

void QovView::Update() { BackKeyStep(); }

void QovView::BackKeyStep() {
  if (!engine::Input::BackPressed()) return;
  BackKeyChoice& c = Choice();
  const int64_t frame = engine::Time::frameCount();
  if (c.frame != frame) {
    c.frame = frame;
    c.target = ChooseBackKeyTarget();
  }
  if (c.target.Get() == this) {
    c.target.Reset();  // taken: nothing else reacts to this press
    BackKey();
  }
}

void RegisterPopupOverTop(QovView* popup) {
  CurrentTopDialog* record = CurrentTopDialog::Instance();
  if (!record) return;
  QovView* top = record->mCurrentTopDialog.Get();
  // A pop-up shown again while it is the top keeps the parent it has.
  if (top && top != popup) {
    engine::Log::Write("CurrentTopDialog.Instance.mCurrentTopDialog = " + top->ToString());
    top->SignInFloatSonDialog(popup);
  }
  record->mCurrentTopDialog = popup;
}
