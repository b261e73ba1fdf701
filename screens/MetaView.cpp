/*
 * Chooses which view follows a closing one and wraps the singletons that the views' buttons use. A
 * child set before closing wins over the parent, which is how the store replaces the view that
 * opened it.
 */
#include "screens/MetaView.h"

#include "data/records/DataUser.h"
#include "framework/audio/Speaker.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "screens/UIStore.h"
#include "services/analytics/PlinkoraAnalysis.h"

void MetaView::DoAfterClose() {
  if (QovView* son = sonDialog.Get()) son->Show(true);
  else if (QovView* parent = parentDialog.Get()) parent->Show(false);
  // Showing another view or running the callback may destroy this one, so it is checked after each
  // before its members are used again.
  if (!IsAlive()) return;
  RunOneShot(afterCloseCallback);
  if (!IsAlive()) return;
  AfterClose();
  Deactivate();
}

void MetaView::ShowStoreChild() {
  UIControl* control = metaview::Control();
  auto* store = control ? dynamic_cast<UIStore*>(control->uiStore.Get()) : nullptr;
  if (!store) return;
  store->SetShowPage(false);
  // Must come before Close: without a child, closing would bring back the parent instead of the
  // store.
  SetSonDialog(store);
  Close(false);
}

namespace metaview {

UIControl* Control() { return UIControl::gUIControl; }
PlinkoraAnalysis* Analysis() { return PlinkoraAnalysis::Instance(); }

int Coins() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetUserData().coins : 0;
}

void SetCoinsText(engine::Text* text) {
  if (text) text->SetText(std::to_string(Coins()));
}

void PlayBuy() {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayBuyItem();
}

// On false `watched` is dropped without being run; true says only that the video was requested,
// and the outcome comes through `watched`.
bool WatchVideo(Callback<bool> watched) {
  if (!ScreenServices::IsVideoReady()) {
    if (UIControl* c = Control()) c->ShowVideoUnavailable();
    return false;
  }
  ScreenServices::ShowRewardedVideo(std::move(watched));
  return true;
}

}  // namespace metaview
