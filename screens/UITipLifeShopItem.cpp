/*
 * Builds one offer row and carries its purchase click. Create makes the row from its registered
 * template, SetData fills in the texts and stores price, lives and callback, and BtnBuy hands the
 * two numbers to that callback. The row checks no balance and grants nothing; that is the
 * callback's work.
 */
#include "screens/UITipLifeShopItem.h"

#include "engine/core/Templates.h"
#include "framework/ui/TemplateFactory.h"
#include "screens/ScreenWidgets.h"

namespace {

constexpr engine::Vec2 kRowSize{560, 120};

engine::SceneObject* BuildUITipLifeShopItem() {
  using namespace screenui;
  engine::RectTransform* root = Rect("UITipLifeShopItem", nullptr, {0.5f, 1}, {0, 0}, kRowSize);
  Picture(root, "Textures/UI/panel_dark", true);
  auto* item = root->gameObject()->AddComponent<UITipLifeShopItem>();
  Picture(Rect("Life", root, {0, 0.5f}, {70, 0}, {80, 80}), "Textures/UI/icon_heart");
  item->textReward = Label(Rect("Reward", root, {0, 0.5f}, {200, 0}, {160, 80}), 44, engine::TextAnchor::MiddleLeft);
  engine::RectTransform* buy = Rect("Buy", root, {1, 0.5f}, {-120, 0}, {210, 92});
  Button(buy, "Textures/UI/btn_green", Call<&UITipLifeShopItem::BtnBuy>(item));
  // The price and video faces both fill the same button, so SetData has to show one and hide the
  // other.
  engine::RectTransform* cost = Fill("Cost", buy);
  Picture(Rect("Diamond", cost, {0, 0.5f}, {44, 0}, {52, 52}), "Textures/UI/icon_diamond_medium");
  item->textCost = Label(Rect("Price", cost, {0, 0.5f}, {130, 0}, {110, 70}), 38);
  item->mCost = cost->gameObject();
  engine::RectTransform* video = Fill("Video", buy);
  Picture(Rect("Icon", video, {0, 0.5f}, {44, 0}, {56, 56}), "Textures/UI/icon_video");
  Label(Rect("Free", video, {0, 0.5f}, {130, 0}, {110, 70}), 36)->SetText("Free");
  item->mVideo = video->gameObject();
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipLifeShopItem", BuildUITipLifeShopItem);

}  // namespace

UITipLifeShopItem* UITipLifeShopItem::Create(engine::Transform* parent) {
  return qov_ui::InstantiateAs<UITipLifeShopItem>(parent, "Prefabs/UITipLifeShopItem", false);
}

void UITipLifeShopItem::SetData(bool isvideo, int reward, int cost, std::function<void(int, int)> clickcb) {
  // The video flag only picks the face. For {true, 5, 0} the row shows "Free" and "x 5", and the
  // click sends price 0, by which the shop knows a video offer.
  if (mVideo) mVideo->SetActive(isvideo);
  if (mCost) mCost->SetActive(!isvideo);
  if (textCost) textCost->SetText(std::to_string(cost));
  if (textReward) textReward->SetText("x " + std::to_string(reward));
  mPrice = cost;
  mReward = reward;
  clickCallback = std::move(clickcb);
}

void UITipLifeShopItem::BtnBuy() {
  // A row clicked before SetData has an empty callback, and calling an empty std::function would
  // throw.
  if (clickCallback) clickCallback(mPrice, mReward);
}
