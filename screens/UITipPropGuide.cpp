/*
 * Points a hand and an arrow at the button of a newly opened prop and uses that prop on a tap
 * anywhere. SetData turns the level into guideType, an index into the table of opening levels, and
 * places the pointers; Onclick passes the same index to Use. The table and both switches share
 * this numbering, so a change to one must be made in all three.
 */
#include "screens/UITipPropGuide.h"

#include "data/records/DataProps.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UIPropManage.h"
#include "screens/PopupFrame.h"
#include "screens/UIControl.h"

namespace {

// In guide-type order: the opening level, the button on the in-game screen and its use.
constexpr int kOpenLevels[] = {DataProps::superAimLevelOpen,   DataProps::cutvalueLevelOpen, DataProps::cutrowLevelOpen,
                               DataProps::addballLevelOpen,    DataProps::doublelifeLevelOpen, DataProps::moveUpLevelOpen,
                               DataProps::randomPropLevelOpen, DataProps::addIronLevelOpen};

// Index 3, for example, is addballLevelOpen in the table, mBricksAddBallsProp here and
// AddBallsExchange in Use. Outside 0 to 7 there is no button, and the caller leaves the hand where
// it is.
UIPropManage* ButtonOf(UIGameLevel& g, int type) {
  switch (type) {
    case 0: return g.mBricksSpuerAim;
    case 1: return g.mBricksCutValueProp;
    case 2: return g.mBricksCutRowProp;
    case 3: return g.mBricksAddBallsProp;
    case 4: return g.mBricksDoubleLifeProp;
    case 5: return g.mBricksMoveUpProp;
    case 6: return g.mBricksRandomProp;
    case 7: return g.mBricksAddIronProp;
    default: return nullptr;
  }
}

void Use(UIGameLevel& g, int type) {
  switch (type) {
    case 0: g.SuperAimPropExchange(); break;
    case 1: g.BricksCutValueExchange(); break;
    case 2: g.BricksCutRowExchange(); break;
    case 3: g.AddBallsExchange(); break;
    case 4: g.DoubleLifeExchange(); break;
    case 5: g.MoveUpPropExchange(); break;
    case 6: g.RandomPropExchange(); break;
    case 7: g.AddIronPropExchange(); break;
    default: break;
  }
}

// Looked up afresh for each call, so the tap does not rely on a level pointer kept since SetData.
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
  // The fingertip, not the middle of the picture, rests on the button.
  Picture(Rect("Picture", hand, {0.5f, 0.5f}, {20, -32}, {110, 110}), "Textures/UI/icon_hand");
  d->mAni = hand;
  engine::RectTransform* arrow = Rect("Arrow", root, {0.5f, 0.5f}, {0, -100}, {80, 80});
  Picture(arrow, "Textures/UI/icon_arrow");
  arrow->SetLocalEulerAngles({0, 0, -90});
  d->mArrow = arrow;
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPropGuide", BuildUITipPropGuide);

}  // namespace

// The level should be one of the opening levels: without a match, guideType and the hand keep what
// they had.
void UITipPropGuide::SetData(int level) {
  UIGameLevel* game = GameLevel();
  for (int i = 0; i < static_cast<int>(std::size(kOpenLevels)); ++i) {
    if (level != kOpenLevels[i]) continue;
    guideType = i;
    UIPropManage* button = game ? ButtonOf(*game, i) : nullptr;
    // World position is used because the button sits under another parent than the hand.
    if (button && mAni) mAni->SetPosition(button->transform().position());
    break;
  }
  if (mAni && mArrow) {
    // Hand and arrow share a parent, so local positions will do here. This must follow the move of
    // the hand: a hand at y -600 puts the arrow at -500.
    const engine::Vec3 hand = mAni->localPosition();
    mArrow->SetLocalPosition({hand.x, hand.y + kArrowAbove, hand.z});
  }
}

void UITipPropGuide::Onclick() {
  // The latch comes before Use, or a second tap during the closing would use the prop again.
  if (!TryLatchAction()) return;
  if (UIGameLevel* game = GameLevel()) Use(*game, guideType);
  Close(true);
}
