#include "screens/UITipPayConfirm.h"

#include <utility>

#include "data/records/DataUser.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "screens/UIStore.h"

namespace {

engine::SceneObject* BuildUITipPayConfirm() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipPayConfirm");
  auto* d = root->gameObject()->AddComponent<UITipPayConfirm>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {600, 520}, &title);
  title->SetText("Confirm");
  d->mGoodsDesc = Caption(Rect("Desc", panel, {0.5f, 0.5f}, {0, 90}, {540, 80}), 36);
  Picture(Rect("Diamond", panel, {0.5f, 0.5f}, {-60, -10}, {72, 72}), "Textures/UI/icon_diamond_medium");
  d->mPriceText = Caption(Rect("Price", panel, {0.5f, 0.5f}, {40, -10}, {140, 72}), 48);
  Button(Rect("Pay", panel, {0.5f, 0}, {0, 90}, {300, 100}), "Textures/UI/btn_green", "Pay",
         Call<UITipPayConfirm, &UITipPayConfirm::PayConfirm>(d));
  UIButton* close = IconButton(Rect("Close", panel, {1, 1}, {-36, -36}, {72, 72}), "Textures/UI/icon_close", [] {});
  d->mCloseBtn.emplace_back(close);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPayConfirm", BuildUITipPayConfirm);

}  // namespace

void UITipPayConfirm::SetData(const std::string& desc, int price, Callback<> confirmCallback) {
  if (engine::Text* t = mGoodsDesc.Get()) t->SetText(desc);
  if (engine::Text* t = mPriceText.Get()) t->SetText(std::to_string(price));
  mPrice = price;
  mConfirmCallback = std::move(confirmCallback);
}

void UITipPayConfirm::PayConfirm() {
  if (IsActionLatched()) return;
  if (levelend::Coins() < mPrice) {
    ShowStore();
    return;
  }
  if (!TryLatchAction()) return;
  if (DataUser* user = DataUser::Instance()) user->ReduceUserCoins(mPrice);
  afterCloseCallback = std::move(mConfirmCallback);
  Close(true);
}

void UITipPayConfirm::ShowStore() {
  // The store's route (the store opened over the level, the prompt back after it) comes with the
  // store; the in-game screen logs the request while there is none.
  if (UIGameLevel* game = levelend::GameLevel(); game && game->IsShow()) {
    game->ShowStore();
    return;
  }
  UIControl* control = UIControl::gUIControl;
  if (auto* store = control ? dynamic_cast<UIStore*>(control->uiStore.Get()) : nullptr; store && store->IsShow()) {
    // Bought from inside the store: it turns to its diamonds page and nothing is paid.
    store->SetShowPage(false);
    Close(false);
    return;
  }
  engine::Log::Write("UITipPayConfirm: too few diamonds and no store to go to");
}
