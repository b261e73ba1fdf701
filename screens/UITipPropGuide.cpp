#include "screens/UITipPropGuide.h"

#include "data/records/DataProps.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UIPropManage.h"
#include "screens/PopupFrame.h"
#include "screens/UIControl.h"

namespace {

struct Guided {
  int openLevel;
  UIPropManage* UIGameLevel::*button;
  void (UIGameLevel::*use)();
};
// In guide-type order.
constexpr Guided kGuided[] = {
    {DataProps::superAimLevelOpen, &UIGameLevel::mBricksSpuerAim, &UIGameLevel::SuperAimPropExchange},
    {DataProps::cutvalueLevelOpen, &UIGameLevel::mBricksCutValueProp, &UIGameLevel::BricksCutValueExchange},
    {DataProps::cutrowLevelOpen, &UIGameLevel::mBricksCutRowProp, &UIGameLevel::BricksCutRowExchange},
    {DataProps::addballLevelOpen, &UIGameLevel::mBricksAddBallsProp, &UIGameLevel::AddBallsExchange},
    {DataProps::doublelifeLevelOpen, &UIGameLevel::mBricksDoubleLifeProp, &UIGameLevel::DoubleLifeExchange},
    {DataProps::moveUpLevelOpen, &UIGameLevel::mBricksMoveUpProp, &UIGameLevel::MoveUpPropExchange},
    {DataProps::randomPropLevelOpen, &UIGameLevel::mBricksRandomProp, &UIGameLevel::RandomPropExchange},
    {DataProps::addIronLevelOpen, &UIGameLevel::mBricksAddIronProp, &UIGameLevel::AddIronPropExchange},
};

UIGameLevel* GameLevel() { return UIControl::gUIControl ? UIControl::gUIControl->uiGameLevel : nullptr; }

engine::SceneObject* BuildUITipPropGuide() {
  using namespace screenui;
  engine::RectTransform* root = Fill("UITipPropGuide", nullptr);
  root->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
  auto* d = root->gameObject()->AddComponent<UITipPropGuide>();
  // The whole screen is the guide's button.
  root->gameObject()->AddComponent<UIButton>()->onClick().AddListener(Call<&UITipPropGuide::Onclick>(d));
  Label(Rect("Text", root, {0.5f, 0.5f}, {0, 0}, {600, 80}), 40)->SetText("Tap to use it for free!");
  engine::RectTransform* hand = Rect("Hand", root, {0.5f, 0.5f}, {0, -200}, {110, 110});
  Picture(hand, "Textures/UI/icon_hand");
  d->mAni = hand;
  engine::RectTransform* arrow = Rect("Arrow", root, {0.5f, 0.5f}, {0, -100}, {80, 80});
  Picture(arrow, "Textures/UI/icon_arrow");
  arrow->SetLocalEulerAngles({0, 0, -90});
  d->mArrow = arrow;
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPropGuide", BuildUITipPropGuide);

}  // namespace

void UITipPropGuide::SetData(int level) {
  UIGameLevel* game = GameLevel();
  for (int i = 0; i < static_cast<int>(std::size(kGuided)); ++i) {
    if (level != kGuided[i].openLevel) continue;
    guideType = i;
    UIPropManage* button = game ? game->*kGuided[i].button : nullptr;
    if (button && mAni) mAni->SetPosition(button->transform().position());
    break;
  }
  if (mAni && mArrow) {
    const engine::Vec3 hand = mAni->localPosition();
    mArrow->SetLocalPosition({hand.x, hand.y + kArrowAbove, hand.z});
  }
}

void UITipPropGuide::Onclick() {
  if (!TryLatchAction()) return;
  if (UIGameLevel* game = GameLevel()) (game->*kGuided[guideType].use)();
  Close(true);
}
