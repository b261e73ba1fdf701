/*
 * Asks the player to confirm a purchase and takes its price in diamonds from the wallet. SetData
 * fills the prompt, and PayConfirm either charges and leaves the buyer's step until after the
 * close, or turns to ShowStore. Over a level, the store hides the open pop-ups and its close
 * callback brings them back for another try; elsewhere the prompt closes if the store view is
 * showing.
 */
#include "screens/UITipPayConfirm.h"

#include "data/records/DataUser.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "gameplay/UIGameLevel.h"
#include "screens/PopupFrame.h"
#include "screens/StoreRoute.h"
#include "screens/UIControl.h"

namespace {

engine::SceneObject* BuildUITipPayConfirm() {
  using namespace screenui;
  auto f = popupui::Frame<UITipPayConfirm>("UITipPayConfirm", {600, 520}, "Confirm");
  f.dialog->mGoodsDesc = popupui::Line(f.panel, "Desc", 80, 40, "");
  engine::RectTransform* price = Rect("Price", f.panel, {0.5f, 0.5f}, {0, -40}, {300, 80});
  Picture(Rect("Diamond", price, {0, 0.5f}, {50, 0}, {64, 64}), "Textures/UI/icon_diamond_medium");
  f.dialog->mPriceText = Label(Rect("Text", price, {0, 0.5f}, {170, 0}, {160, 70}), 48, engine::TextAnchor::MiddleLeft);
  CaptionButton(Rect("Pay", f.panel, {0.5f, 0}, {0, 100}, {300, 110}), "Textures/UI/btn_green", "Buy", 46,
                Call<&UITipPayConfirm::PayConfirm>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPayConfirm", BuildUITipPayConfirm);

}  // namespace

void UITipPayConfirm::SetData(const std::string& desc, int price, Callback<> confirmCallback) {
  if (mGoodsDesc) mGoodsDesc->SetText(desc);
  if (mPriceText) mPriceText->SetText(std::to_string(price));
  mPrice = price;
  mConfirmCallback = std::move(confirmCallback);
}

void UITipPayConfirm::PayConfirm() {
  // Hidden while the store is open: a second press of that frame must not close it.
  if (!gameObject()->activeInHierarchy()) return;
  if (!TryLatchAction()) return;
  DataUser* user = DataUser::Instance();
  // An exact amount is enough: at a price of 100, 100 coins pay and leave 0, while 99 lead to the
  // store. A missing user record is treated like too few coins.
  if (!user || user->GetUserData().coins < mPrice) {
    // The prompt stays for a second try once the store closes.
    ReleaseActionLatch();
    ShowStore();
    return;
  }
  user->ReduceUserCoins(mPrice);
  if (UIControl* control = UIControl::gUIControl) control->UpdateCionsCount();
  // Moving the step out empties the field, so SetData has to supply a new one before the prompt is
  // used again.
  afterCloseCallback = std::move(mConfirmCallback);
  Close(true);
}

void UITipPayConfirm::ShowStore() {
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  if (auto* game = dynamic_cast<UIGameLevel*>(StoreRoute::ShowingGameLevel())) {
    if (!StoreRoute::StoreView("UITipPayConfirm")) return;
    // This prompt and those under it (a lose dialog) wait, hidden, for the store to close.
    hiddenPopups.clear();
    if (engine::Canvas* canvas = control->canvas.Get()) {
      engine::Transform& root = canvas->transform();
      // Only direct children of the canvas are looked at. Those already inactive are left out of
      // the list, or the callback would wake pop-ups that were hidden for another reason.
      for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (!child || !child->gameObject()->activeSelf()) continue;
        auto* popup = child->gameObject()->GetComponent<QovView>();
        if (!popup || !popup->IsPopup()) continue;
        hiddenPopups.emplace_back(child->gameObject());
        child->gameObject()->SetActive(false);
      }
    }
    engine::Ref<UITipPayConfirm> self(this);
    engine::Ref<UIGameLevel> gameRef(game);
    StoreRoute::SetCloseCallback([self, gameRef] {
      if (!self) return;
      // Play stays paused: the prompt floats over the in-game screen again.
      if (UIGameLevel* g = gameRef.Get()) g->SignInFloatSonDialog(self.Get());
      for (auto& o : self->hiddenPopups)
        if (o) o->SetActive(true);
      self->hiddenPopups.clear();
    });
    // The store opens last, when the pop-ups are hidden and the callback that restores them is in
    // place.
    game->ShowStore();
    return;
  }
  if (QovView* store = StoreRoute::StoreView("UITipPayConfirm"); store && store->IsShow()) {
    control->SetStoreShowPage(0);
    // This can succeed only because PayConfirm released the latch before calling here.
    if (!TryLatchAction()) return;
    Close(false);
  }
}
