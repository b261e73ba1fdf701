// The in-game screen's object template: the heads-up display along the top, the board in the
// middle with the launcher on its bottom line, and the recall, undo and prop buttons along the
// bottom. Interface units: the 720 x 1280 reference canvas.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UILine.h"
#include "gameplay/UIPropManage.h"
#include "gameplay/UIShooterLevel.h"

namespace {

// Builds the whole object tree of the in-game screen in code and fills the fields of UIGameLevel,
// UIShooterLevel and the prop slots with the parts. BuildGameLevel runs the show: it makes the
// root and the board, then calls BuildLauncher, BuildHud and BuildBottom, and last adds the aim
// markers, the guide hand and the mask. Small helpers (Rect, Picture, Label, Button, Tween) make
// the single parts. Order matters, since later steps use fields set by earlier ones, and the
// screen must not wake until all are set.
constexpr float kHudHeight = 150.0f;
constexpr float kBarHeight = 150.0f;
// The board sits between the two strips.
constexpr float kBoardCentreY = (kBarHeight - kHudHeight) / 2;
// Width of one prop slot. Eight of them with gaps of 2 have to fit into the 720 units of the bar;
// the sum is traced where the slots are placed.
constexpr float kPropSlot = 86.0f;
constexpr float kBallTextSize = 24.0f;
// The aim band: from just above the prop bar to the top of the board.
constexpr float kAimBandBottom = -640.0f + kBarHeight;
// With strips of 150 the band runs from -490 to 490, measured from the middle of the screen.
constexpr float kAimBandTop = 640.0f - kHudHeight;
constexpr engine::Color kInk{1, 1, 1, 1};
constexpr engine::Color kGold{1, 0.84f, 0.34f, 1};

// Makes a rectangle pinned to one point of its parent. Both anchors are the same, so nothing
// stretches: size is the real size and pos the offset from that point. An anchor of {0.5, 1} with
// y -75, for example, puts the centre 75 units below the parent's top edge.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                            engine::Vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  // The cast holds because Create was asked for a RectTransform as the object's transform.
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors(anchor, anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

// Adds a picture to an existing rectangle. Pass sliced for art that is stretched to odd sizes, so
// that its borders keep their shape.
engine::Image* Picture(engine::RectTransform* r, const char* sprite, bool sliced = false) {
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  if (sliced) image->SetType(engine::Image::Type::Sliced);
  return image;
}

engine::Text* Label(engine::RectTransform* r, int size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = kInk) {
  auto* text = r->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(align);
  text->SetColor(color);
  // Lets a long number run past its rectangle instead of breaking onto a second line.
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  r->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0, 0, 0, 0.6f});
  return text;
}

template <class F>
UIButton* Button(engine::RectTransform* r, const char* sprite, F onClick) {
  // The picture comes first on the same object, so a rectangle given to this helper must not
  // already have one.
  Picture(r, sprite);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  return button;
}

// Adds a tween that waits: autoPlay is off, so it moves only when the screen or a slot starts it.
// Because useFrom is set it begins at from, not at whatever value the object has at that moment.
engine::TweenComponent* Tween(engine::SceneObject* o, engine::TweenComponent::Kind kind, engine::Vec3 from, engine::Vec3 to,
                              float seconds) {
  auto* t = o->AddComponent<engine::TweenComponent>();
  t->kind = kind;
  t->from = from;
  t->to = to;
  t->useFrom = true;
  t->duration = seconds;
  t->autoPlay = false;
  return t;
}

// Calls the screen's operation when its button is pressed; the screen may be gone by then.
template <void (UIGameLevel::*Op)()>
auto Call(UIGameLevel* screen) {
  // The operation is a template argument here, fixed when compiling. BuildBottom needs its own
  // version of this, since it reads the operations from a table at run time.
  engine::Ref<UIGameLevel> ref(screen);
  return [ref] {
    if (ref) (ref.Get()->*Op)();
  };
}

void BuildHud(UIGameLevel* g, engine::Transform* root) {
  // Pinned to the top edge and moved down by half its height, so the strip fills exactly the top
  // 150 units.
  engine::RectTransform* hud = Rect("Hud", root, {0.5f, 1}, {0, -kHudHeight / 2}, {720, kHudHeight});
  Picture(hud, "Textures/UI/bar_back", true)->SetColor({0, 0, 0, 0.35f});
  Button(Rect("Pause", hud, {0, 0.5f}, {50, 0}, {72, 72}), "Textures/UI/icon_pause", Call<&UIGameLevel::PauseGame>(g));
  engine::RectTransform* help = Rect("Help", hud, {0, 0.5f}, {130, 0}, {60, 60});
  Button(help, "Textures/UI/icon_help", Call<&UIGameLevel::HowToPlay>(g));
  g->transformBtnGuide = help;
  g->mStage = Label(Rect("Stage", hud, {0.5f, 1}, {0, -28}, {300, 40}), 30);
  g->mScore = Label(Rect("Score", hud, {0.5f, 0.5f}, {0, 4}, {300, 44}), 40, engine::TextAnchor::MiddleCenter, kGold);
  engine::RectTransform* bar = Rect("StarBar", hud, {0.5f, 0}, {0, 28}, {UIGameLevel::kStarBarWidth, 16});
  Picture(bar, "Textures/UI/bar_back", true);
  engine::RectTransform* fill = Rect("Fill", bar, {0, 0.5f}, {0, 0}, {0, 16});
  // With the pivot on the left edge and a starting width of 0, widening the fill makes it grow to
  // the right only.
  fill->SetPivot({0, 0.5f});
  Picture(fill, "Textures/UI/bar_fill_gold", true);
  g->mStarProgressImage = fill;
  for (int i = 0; i < 3; ++i) {
    // The stars stand at one third, two thirds and the full length of the bar: with i = 0 the
    // factor is 1/3, with i = 2 it is 3/3, the right end.
    engine::RectTransform* star =
        Rect("Star" + std::to_string(i), bar, {0, 0.5f}, {UIGameLevel::kStarBarWidth * (i + 1) / 3.0f, 0}, {34, 34});
    Picture(Rect("Empty", star, {0.5f, 0.5f}, {0, 0}, {34, 34}), "Textures/UI/icon_star_empty");
    // The lit star lies over the empty one, and only the lit one goes into mStars. Hiding it is
    // enough to show the empty star again.
    engine::RectTransform* on = Rect("On", star, {0.5f, 0.5f}, {0, 0}, {34, 34});
    Picture(on, "Textures/UI/icon_star");
    Tween(on->gameObject(), engine::TweenComponent::Kind::Scale, {1.6f, 1.6f, 1}, {1, 1, 1}, 0.3f);
    g->mStars.emplace_back(on->gameObject());
  }
  engine::RectTransform* coin = Rect("Coin", hud, {1, 0.5f}, {-150, 16}, {44, 44});
  Picture(coin, "Textures/UI/icon_diamond_medium");
  // The diamond counter leads to the store's diamonds page; play waits behind it.
  engine::Ref<UIGameLevel> game(g);
  // The button is added by hand because the coin already has its picture, which Button would add a
  // second time.
  coin->gameObject()->AddComponent<UIButton>()->onClick().AddListener([game] {
    if (game) game->ShowStore();
  });
  g->mCoin = Label(Rect("CoinText", hud, {1, 0.5f}, {-70, 16}, {110, 40}), 30, engine::TextAnchor::MiddleLeft);
  g->mCoin->rectTransform()->SetPivot({0.5f, 0.5f});
  g->mCollected = Label(Rect("Collected", hud, {1, 0.5f}, {-70, -26}, {110, 30}), 24, engine::TextAnchor::MiddleLeft, kGold);
  g->mRemainRow = Label(Rect("RemainRow", hud, {0, 0}, {110, 24}, {160, 30}), 22);
}

void BuildBottom(UIGameLevel* g, engine::Transform* root) {
  engine::RectTransform* bottom = Rect("Bottom", root, {0.5f, 0}, {0, kBarHeight / 2}, {720, kBarHeight});
  // The prop bar slides out of the way during a shot; the recall and undo buttons come in.
  engine::RectTransform* barView = Rect("PropBar", bottom, {0.5f, 0.5f}, {0, 0}, {720, kBarHeight});
  // Two nested rectangles, because two things move the bar: the tween slides barView up and down,
  // while SetPropBar shifts content sideways. On a single one they would overwrite each other's
  // position.
  engine::RectTransform* content = Rect("Content", barView, {0.5f, 0.5f}, {0, 0}, {720, kBarHeight});
  g->rectTransformPropBar = content;
  // Played forwards the bar rises from 150 units below its place; played backwards it sinks there
  // again, which is how SetToolsBarVisiBle hides it.
  g->mToolBarAnimation = Tween(barView->gameObject(), engine::TweenComponent::Kind::LocalMove, {0, -kBarHeight, 0},
                               {0, 0, 0}, 0.25f);
  // One row per slot. The member pointers tie the slot to its field in UIGameLevel and to its
  // three handlers, so that one loop can build them all.
  struct SlotArt {
    const char* name;
    const char* icon;
    UIPropManage* UIGameLevel::*field;
    void (UIGameLevel::*exchange)();
    void (UIGameLevel::*buy)();
    void (UIGameLevel::*forbid)();
  };
  // The order counts: the row number becomes propIndex, decides the position, and picks the price
  // text. Moving a row means checking SetPropBar and the test for i == 5 below.
  const SlotArt slots[] = {
      {"SuperAim", "Textures/UI/Img_AimProp_small", &UIGameLevel::mBricksSpuerAim, &UIGameLevel::SuperAimPropExchange,
       &UIGameLevel::SuperAimPropBuy, &UIGameLevel::SuperAimPropForbidOpen},
      {"BricksCutValue", "Textures/UI/Icon_plane_small", &UIGameLevel::mBricksCutValueProp,
       &UIGameLevel::BricksCutValueExchange, &UIGameLevel::BricksCutValueBuy, &UIGameLevel::BricksCutValueForbidOpen},
      {"BricksCutRow", "Textures/UI/Icon_flat_small", &UIGameLevel::mBricksCutRowProp, &UIGameLevel::BricksCutRowExchange,
       &UIGameLevel::BricksCutRowBuy, &UIGameLevel::BricksCutRowForbidOpen},
      {"AddBalls", "Textures/UI/icon_addball_small", &UIGameLevel::mBricksAddBallsProp, &UIGameLevel::AddBallsExchange,
       &UIGameLevel::AddBallsBuy, &UIGameLevel::AddballsForbidOpen},
      {"DoubleLife", "Textures/UI/icon_bouncex2_small", &UIGameLevel::mBricksDoubleLifeProp,
       &UIGameLevel::DoubleLifeExchange, &UIGameLevel::DoubleLifeBuy, &UIGameLevel::DoubleLifeForbidOpen},
      {"MoveUp", "Textures/UI/Icon_time_small", &UIGameLevel::mBricksMoveUpProp, &UIGameLevel::MoveUpPropExchange,
       &UIGameLevel::MoveUpPropBuy, &UIGameLevel::MoveUpPropForbidOpen},
      {"RandomProp", "Textures/UI/img_dice_small", &UIGameLevel::mBricksRandomProp, &UIGameLevel::RandomPropExchange,
       &UIGameLevel::RandomPropBuy, &UIGameLevel::RandomPropForbidOpen},
      {"AddIron", "Textures/UI/Icon_iron_small", &UIGameLevel::mBricksAddIronProp, &UIGameLevel::AddIronPropExchange,
       &UIGameLevel::AddIronPropBuy, &UIGameLevel::AddIronPropForbidOpen},
  };
  engine::Ref<UIGameLevel> ref(g);
  // Turns a handler from the table into a click action that does nothing once the screen is gone.
  auto call = [ref](void (UIGameLevel::*op)()) {
    return [ref, op] {
      if (ref) (ref.Get()->*op)();
    };
  };
  // The 8 is written out, so it has to be changed along with the rows of the table.
  for (int i = 0; i < 8; ++i) {
    const SlotArt& art = slots[i];
    // Slots stand 88 units apart. The first centre is -360 + 43 + 8 = -309 and the last -309 + 7 *
    // 88 = 307, so the row reaches from -352 to 350 and stays inside the 720 units.
    const float x = -360 + kPropSlot / 2 + 8 + i * (kPropSlot + 2);
    engine::RectTransform* slotRect = Rect(art.name, content, {0.5f, 0.5f}, {x, 0}, {kPropSlot, kPropSlot + 24});
    auto* slot = slotRect->gameObject()->AddComponent<UIPropManage>();
    slot->propIndex = i;
    Picture(Rect("Icon", slotRect, {0.5f, 0.5f}, {0, 12}, {70, 70}), art.icon);
    engine::RectTransform* use = Rect("Exchange", slotRect, {0.5f, 0}, {0, 16}, {80, 32});
    Button(use, "Textures/UI/btn_green", call(art.exchange));
    slot->mExchangeObject = use->gameObject();
    slot->mExchangeText = Label(Rect("Text", use, {0.5f, 0.5f}, {0, 0}, {80, 32}), 22);
    // Buy takes the very place of Exchange; with both active they would cover each other, so the
    // slot gets hold of both objects to switch them.
    engine::RectTransform* buy = Rect("Buy", slotRect, {0.5f, 0}, {0, 16}, {80, 32});
    Button(buy, "Textures/UI/btn_yellow", call(art.buy));
    // Index 5 is MoveUp, the one prop sold at kMoveUpPrice. This is only text; the amount asked
    // for comes from GameLevelProps.cpp.
    Label(Rect("Text", buy, {0.5f, 0.5f}, {0, 0}, {80, 32}), 20)->SetText(i == 5 ? "50" : "100");
    slot->mBuyObject = buy->gameObject();
    engine::RectTransform* mark = Rect("Bought", slotRect, {1, 1}, {-14, -14}, {28, 28});
    Picture(mark, "Textures/UI/icon_check");
    slot->mBuyTip = mark->gameObject();
    slot->mBuyTipAnimation = Tween(mark->gameObject(), engine::TweenComponent::Kind::Scale, {1.8f, 1.8f, 1}, {1, 1, 1}, 0.3f);
    // A plain dark cover without a button, switched by SetForbidVisual through the slot. The lock
    // below is a separate object and does react to a press.
    engine::RectTransform* cover = Rect("Forbid", slotRect, {0.5f, 0.5f}, {0, 0}, {kPropSlot, kPropSlot + 24});
    Picture(cover, "Textures/UI/btn_gray", true)->SetColor({0.1f, 0.1f, 0.15f, 0.65f});
    slot->mForbidObject = cover->gameObject();
    engine::RectTransform* lock = Rect("Lock", slotRect, {0.5f, 0.5f}, {0, 0}, {kPropSlot, kPropSlot + 24});
    Button(lock, "Textures/UI/btn_gray", call(art.forbid))->transform();
    Picture(Rect("LockIcon", lock, {0.5f, 0.5f}, {0, 0}, {48, 48}), "Textures/UI/icon_lock");
    slot->mForbidOpen = lock->gameObject();
    engine::RectTransform* tip = Rect("LockTip", slotRect, {0.5f, 1}, {0, 24}, {160, 34});
    Label(tip, 20)->SetText("Unlocks later");
    slot->mForbidTip = tip->gameObject();
    slot->mForbidTipAnimation = Tween(tip->gameObject(), engine::TweenComponent::Kind::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.25f);
    // Stores the slot in the field named by the row. UpdatePropStates and the handlers find it
    // there and skip a field that is null.
    g->*art.field = slot;
    // The tip and the tick start hidden and wait for the slot to show them.
    slot->mForbidTip->SetActive(false);
    slot->mBuyTip->SetActive(false);
  }

  engine::RectTransform* recall = Rect("FallDown", bottom, {0.5f, 0.5f}, {-90, 0}, {96, 96});
  Button(recall, "Textures/UI/icon_recall", Call<&UIGameLevel::FallDownBalls>(g));
  g->mFallDownButton = recall->gameObject();
  g->mFallDownBallsButtonAnimation =
      Tween(recall->gameObject(), engine::TweenComponent::Kind::Scale, {0, 0, 1}, {1, 1, 1}, 0.2f);
  // A second scale tween on the same object: the first makes the button appear, this one swells it
  // to 1.25 and back. Both write the scale, so they should not run at the same time.
  auto* pulse = Tween(recall->gameObject(), engine::TweenComponent::Kind::Scale, {1, 1, 1}, {1.25f, 1.25f, 1}, 0.4f);
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  g->FallDownBallsButtonScaleAnimation = pulse;
  engine::RectTransform* undo = Rect("Undo", bottom, {0.5f, 0.5f}, {90, 0}, {96, 96});
  Button(undo, "Textures/UI/icon_back", Call<&UIGameLevel::Undo>(g));
  Label(Rect("Price", undo, {0.5f, 0}, {0, -6}, {96, 26}), 20, engine::TextAnchor::MiddleCenter, kGold)->SetText("200");
  g->mBtnBackOpen = undo->gameObject();
  // A grey picture in the place of the undo button, with no button on it, so a press here calls
  // nothing.
  engine::RectTransform* used = Rect("UndoUsed", bottom, {0.5f, 0.5f}, {90, 0}, {96, 96});
  Picture(used, "Textures/UI/icon_back")->SetColor({0.5f, 0.5f, 0.5f, 0.6f});
  g->mBtnBackClose = used->gameObject();
  // The screen starts with the prop bar in view, so the three parts that belong to a shot are off
  // until SetToolsBarVisiBle(false) or other code turns them on.
  recall->gameObject()->SetActive(false);
  undo->gameObject()->SetActive(false);
  used->gameObject()->SetActive(false);
}

// A world picture drawn `side` board units wide and high.
void Sized(engine::SpriteRenderer* r, float side) {
  // The draw mode has to be sliced for the size to count; otherwise the picture would keep the
  // measure of its own sprite.
  r->SetDrawMode(engine::SpriteDrawMode::Sliced);
  r->SetSize({side, side});
}

// Builds the launcher on the board's launcher line. Face, shell, ball count and aim line hang
// below Ball and so travel with it, while Gun and SpeedUp hang on the launcher itself. The board
// must already exist with mLauncherLine set.
void BuildLauncher(UIGameLevel* g, UIBoardLevel* board) {
  engine::SceneObject* o = engine::SceneObject::Create("UIShooterLevel", board->mLauncherLine);
  engine::SceneObject* ball = engine::SceneObject::Create("Ball", &o->transform());
  engine::SceneObject* face = engine::SceneObject::Create("Face", &ball->transform());
  auto* sprite = face->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/Skin/Skin00"));
  Sized(sprite, 12);
  sprite->SetSortingOrder(5);
  engine::SceneObject* gun = engine::SceneObject::Create("Gun", &o->transform());
  engine::SceneObject* shell = engine::SceneObject::Create("DoubleLife", &ball->transform());
  // At 20 units the shell stands out 4 units on each side of the face, which is 12 wide.
  Sized(shell->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/Game/Ball/DoubleLifeShell")), 20);
  engine::SceneObject* text = engine::SceneObject::Create("BallsNum", &ball->transform());
  text->transform().SetLocalPosition({0, -30, 0});
  auto* label = text->AddComponent<engine::TextRenderer>();
  label->SetFontSize(kBallTextSize);
  label->SetBold(true);
  label->SetSize({200, 30});
  label->SetOutline({0, 0, 0, 0.8f}, 2);
  // One above the face's order of 5, so the number is not hidden by the ball.
  label->SetSortingOrder(6);
  engine::SceneObject* speed = engine::SceneObject::Create("SpeedUp", &o->transform());
  speed->transform().SetLocalPosition({0, 40, 0});
  // Scale 0 keeps the icon out of sight although it is active; the mSpeedUp tween brings it from 0
  // to 1.
  speed->transform().SetLocalScale({0, 0, 1});
  auto* speedIcon = speed->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/icon_speed"));
  Sized(speedIcon, 36);
  engine::SceneObject* lineObject = engine::SceneObject::Create("UILine", &ball->transform());
  auto* line = lineObject->AddComponent<UILine>();
  // Makes the number of segments super aim needs right away, so they are there when that prop is
  // used in mid-level.
  line->BuildSegments(UILine::kSuperAimSegments);

  auto* shooter = o->AddComponent<UIShooterLevel>();
  shooter->mGun = &gun->transform();
  shooter->mBall = &ball->transform();
  shooter->mBallFace = sprite;
  shooter->mBallsNumText = label;
  shooter->mLine = line;
  shooter->mDoubleLife = shell;
  shooter->mSpeedUp = Tween(speed, engine::TweenComponent::Kind::Scale, {0, 0, 1}, {1, 1, 1}, 0.2f);
  shooter->mGameLevel = g;
  // Hidden until the Double Life handlers switch it on.
  shell->SetActive(false);
  line->Init();
  g->mShooter = shooter;
}

// Puts the screen together and returns its root. The root is stretched over its parent: anchors at
// opposite corners and a size difference of 0.
engine::SceneObject* BuildGameLevel() {
  engine::SceneObject* root = engine::SceneObject::Create<engine::RectTransform>("UIGameLevel");
  auto* rect = static_cast<engine::RectTransform*>(&root->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // Fields are set before the screen wakes, so it is added last.
  UIGameLevel* g = nullptr;
  {
    // Waking is held back while this object lives. Every field has to be set before the closing
    // brace, including those on the launcher and slots, and the screen component can be added
    // first only because of this.
    engine::AwakeBatch batch;
    g = root->AddComponent<UIGameLevel>();
    // The board gets what the two strips leave: 1280 - 150 - 150 = 980 units high. As the strips
    // are equal, its centre is at 0.
    engine::RectTransform* boardRoot = Rect("BoardRoot", rect, {0.5f, 0.5f}, {0, kBoardCentreY}, {720, 1280 - kHudHeight - kBarHeight});
    // Keeps the aim line's long last leg inside the board.
    boardRoot->gameObject()->AddComponent<engine::RectMask2D>();
    // The board comes from a template of its own, looked up by name, and brings its UIBoardLevel
    // component with it.
    engine::SceneObject* boardObject = engine::Instantiate("UIBoardLevel", boardRoot);
    auto* board = boardObject->GetComponent<UIBoardLevel>();
    g->mBoard = board;
    engine::SceneObject* back = engine::SceneObject::Create("Back", &boardObject->transform());
    back->transform().SetLocalPosition({0, 0, 1});
    auto* backSprite = back->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/board_back"));
    // A low sorting order keeps the backdrop behind bricks and balls.
    backSprite->SetSortingOrder(-10);
    backSprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
    backSprite->SetSize({720, 1280 - kHudHeight - kBarHeight});
    // Has to come before the aim markers below, which are written through g->mShooter.
    BuildLauncher(g, board);
    BuildHud(g, rect);
    BuildBottom(g, rect);
    // The two markers have no size; only their positions matter, as the lower and upper limits
    // handed to the launcher.
    engine::SceneObject* bottomBound = Rect("AimBottom", rect, {0.5f, 0.5f}, {0, kAimBandBottom}, {0, 0})->gameObject();
    engine::SceneObject* topBound = Rect("AimTop", rect, {0.5f, 0.5f}, {0, kAimBandTop}, {0, 0})->gameObject();
    g->mShooter->bottomMovePosition = &bottomBound->transform();
    g->mShooter->topMovePosition = &topBound->transform();
    engine::RectTransform* anim = Rect("Animations", rect, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    g->aniTransform = anim;
    engine::RectTransform* hand = Rect("DragGuide", rect, {0.5f, 0.5f}, {0, -200}, {96, 96});
    Picture(hand, "Textures/UI/icon_hand");
    auto* swing = Tween(hand->gameObject(), engine::TweenComponent::Kind::LocalMove, {-120, -200, 0}, {120, -120, 0}, 1.0f);
    swing->loops = -1;
    swing->loopType = engine::LoopType::Yoyo;
    // Turns on what Tween leaves off: the hand swings by itself, from lower left to upper right
    // and back, and needs no call to start it once it is shown.
    swing->autoPlay = true;
    g->mDragGuide0 = hand->gameObject();
    hand->gameObject()->SetActive(false);
    engine::RectTransform* mask = Rect("Mask", rect, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    // Fully see-through on purpose: the mask is there to lie over the screen, not to be seen.
    // PlayPropAnimation turns it on while a prop plays.
    Picture(mask, "Textures/UI/circle")->SetColor({0, 0, 0, 0});
    g->mMask = mask->gameObject();
    mask->gameObject()->SetActive(false);
  }
  return root;
}

}  // namespace

// Ties the name to the builder, so the screen can be made by name in the same way as the board
// above.
ENGINE_REGISTER_TEMPLATE("UIGameLevel", BuildGameLevel);
