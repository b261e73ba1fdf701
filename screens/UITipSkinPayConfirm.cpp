/*
 * Builds the skin unlock pop-up as a template and runs it. SetData has to come before a button is
 * used: it picks the buttons for the unlock kind and stores the price and the two callbacks.
 * PayConfirm and BtnTry then take the shared action latch, move one of those callbacks into
 * afterCloseCallback and close, so the caller's work waits until the pop-up has closed. A balance
 * below the price leads to ShowStore instead, which hides the pop-up and brings it back when the
 * store closes.
 */
#include "screens/UITipSkinPayConfirm.h"

#include <cstdlib>
#include <utility>

#include "data/records/DataTheme.h"
#include "engine/core/Templates.h"
#include "screens/MetaView.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UISkin.h"
#include "screens/UIStore.h"
#include "screens/UISkin.h"

namespace {

engine::SceneObject* BuildUITipSkinPayConfirm() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipSkinPayConfirm");
  auto* d = root->gameObject()->AddComponent<UITipSkinPayConfirm>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {600, 720}, &title);
  d->Title = title;
  engine::RectTransform* ball = Rect("Ball", panel, {0.5f, 0.5f}, {0, 130}, {200, 200});
  d->mBallImage = Picture(ball, "Textures/UI/circle");
  // The dots sit at x -36, 0 and 36 and enter mSizes from left to right, the order in which
  // SetData turns on the first few.
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* dot = Rect("Size" + std::to_string(i), panel, {0.5f, 0.5f}, {-36.0f + 36.0f * i, -10}, {24, 24});
    Picture(dot, "Textures/UI/circle")->SetColor(kInk);
    d->mSizes.emplace_back(dot->gameObject());
  }
  engine::RectTransform* buy = Rect("Buy", panel, {0.5f, 0}, {120, 90}, {240, 100});
  Button(buy, "Textures/UI/btn_green", "", Call<UITipSkinPayConfirm, &UITipSkinPayConfirm::PayConfirm>(d));
  Picture(Rect("Diamond", buy, {0.5f, 0.5f}, {-50, 0}, {48, 48}), "Textures/UI/icon_diamond_medium");
  d->mPriceText = Caption(Rect("Price", buy, {0.5f, 0.5f}, {24, 0}, {120, 60}), 38, kWhite, true);
  d->mBuyBtn = buy->gameObject();
  engine::RectTransform* video = Rect("Video", panel, {0.5f, 0}, {0, 90}, {280, 100});
  // Shares PayConfirm with the diamond button. SetData shows at most one of the two, as they
  // belong to different unlock kinds.
  Button(video, "Textures/UI/btn_green", "", Call<UITipSkinPayConfirm, &UITipSkinPayConfirm::PayConfirm>(d));
  Picture(Rect("Icon", video, {0.5f, 0.5f}, {-70, 0}, {60, 60}), "Textures/UI/icon_video");
  Caption(Rect("Text", video, {0.5f, 0.5f}, {30, 0}, {150, 60}), 36, kWhite, true)->SetText("Free");
  d->mWatchVideoBtn = video->gameObject();
  engine::RectTransform* level = Rect("Level", panel, {0.5f, 0.5f}, {0, -90}, {520, 70});
  d->mLevelText = Caption(level, 36);
  d->mLevelBtn = level->gameObject();
  engine::RectTransform* trial = Rect("Try", panel, {0.5f, 0}, {-120, 90}, {200, 100});
  Button(trial, "Textures/UI/btn_blue", "Try", Call<UITipSkinPayConfirm, &UITipSkinPayConfirm::BtnTry>(d));
  d->mTryBtn = trial->gameObject();
  d->mCloseBtn.emplace_back(IconButton(Rect("Close", panel, {1, 1}, {-36, -36}, {72, 72}), "Textures/UI/icon_close", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipSkinPayConfirm", BuildUITipSkinPayConfirm);

}  // namespace

void UITipSkinPayConfirm::SetData(int id, const std::pair<std::string, int>& namePrice, int unlockKind, bool showtipgame,
                                  Callback<> confirmCallback, Callback<> tryCallback) {
  skinId = id;
  UIControl* control = metaview::Control();
  if (engine::Image* ball = mBallImage.Get()) {
    // An id outside the sprite list leaves the picture as it was, and the rest of the pop-up is
    // still filled in.
    if (control && id >= 0 && static_cast<size_t>(id) < control->mSkins.size())
      ball->SetSprite(control->mSkins[static_cast<size_t>(id)]);
    ball->transform().SetLocalScale({0.8f, 0.8f, 1});
  }
  if (engine::Text* t = Title.Get()) t->SetText(namePrice.first);
  if (mLevelBtn) mLevelBtn->SetActive(unlockKind == UISkinItem::kUnlockLevel);
  if (mTryBtn) mTryBtn->SetActive(unlockKind != UISkinItem::kUnlockVideo);
  if (mBuyBtn) mBuyBtn->SetActive(unlockKind == UISkinItem::kUnlockDiamond);
  if (mWatchVideoBtn) mWatchVideoBtn->SetActive(unlockKind == UISkinItem::kUnlockVideo);
  if (engine::Text* t = mPriceText.Get()) t->SetText(std::to_string(namePrice.second));
  // abs makes a price stored as a negative number read as a stage count: -25 and 25 both give
  // "Solve  25  Stage".
  if (engine::Text* t = mLevelText.Get()) t->SetText("Solve  " + std::to_string(std::abs(namePrice.second)) + "  Stage");
  mPrice = namePrice.second;
  mConfirmCallback = std::move(confirmCallback);
  mTryCallback = std::move(tryCallback);
  DataTheme* themes = DataTheme::Instance();
  const int dots = UISkinItem::SizeDots(themes ? themes->GetBallSize(id) : DataTheme::BallSize1);
  for (size_t i = 0; i < mSizes.size(); ++i)
    if (mSizes[i]) mSizes[i]->SetActive(static_cast<int>(i) < dots);
  // This is what follows a plain close. PayConfirm and BtnTry overwrite it, so the tip does not
  // come after a purchase or a trial.
  if (showtipgame)
    afterCloseCallback = [] {
      if (UIControl* c = metaview::Control()) c->ShowTipGameLevelAuto();
    };
}

void UITipSkinPayConfirm::PayConfirm() {
  // Looks at the latch without taking it, because the store branch must leave the buttons usable:
  // with a price of 200 and 150 coins the player goes to the store and can press again on return.
  // No coins are taken in this method.
  if (IsActionLatched()) return;
  if (metaview::Coins() < mPrice) {
    ShowStore();
    return;
  }
  if (!TryLatchAction()) return;
  afterCloseCallback = std::move(mConfirmCallback);
  Close(true);
}

void UITipSkinPayConfirm::BtnTry() {
  if (!TryLatchAction()) return;
  afterCloseCallback = std::move(mTryCallback);
  Close(true);
}

void UITipSkinPayConfirm::ShowStore() {
  UIControl* control = metaview::Control();
  auto* store = control ? dynamic_cast<UIStore*>(control->uiStore.Get()) : nullptr;
  auto* skin = control ? dynamic_cast<UISkin*>(control->uiSkin.Get()) : nullptr;
  UILevel* map = control ? control->GetLevelView() : nullptr;
  // This exit and the one two lines down must come before the pop-up is hidden, since the store's
  // close callback is what shows it again.
  if (!store) return;
  const bool fromSkin = skin && skin->IsShow();
  if (!fromSkin && !(map && map->IsShow())) return;
  gameObject()->SetActive(false);
  // The pop-up may be gone by the time the store closes, so the callback holds a Ref and tests it
  // instead of using this.
  engine::Ref<UITipSkinPayConfirm> self(this);
  if (fromSkin) skin->ShowStore();
  else map->ShowStore(false);
  store->SetCloseCallback([self] {
    // Back over the view it was opened from, registered there once.
    UITipSkinPayConfirm* d = self.Get();
    if (!d) return;
    d->gameObject()->SetActive(true);
    d->transform().SetAsLastSibling();
    CurrentTopDialog* record = CurrentTopDialog::Instance();
    QovView* top = record ? record->mCurrentTopDialog.Get() : nullptr;
    if (top && top != d) {
      bool registered = false;
      // A pop-up already listed under the top view is just made current again; registering it anew
      // would list it twice.
      for (const auto& r : top->GetFloatSonDialog()) registered = registered || r.Get() == d;
      if (!registered) RegisterPopupOverTop(d);
      else record->mCurrentTopDialog = d;
    }
  });
}
