/*
 * Runs the diamond counter that slides in, counts up with a pulse per diamond and slides out after
 * a quiet time. Show records a diamond and starts the slide; the slide's end sets isShow, which
 * lets Update run the remaining pulses and the closing timer. Three counts work together:
 * realDiamondCount rises at once, diamondCount is the number on screen, and addDiamondCount holds
 * the pulses still due.
 */
#include "pieces/UIDiamondTextItem.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/UIGameLevel.h"
#include "pieces/UIEffectParts.h"

namespace {

constexpr const char* kTemplate = "UIDiamondTextItem";
constexpr engine::Vec2 kSize{150, 56};
constexpr engine::Vec2 kIconSize{52, 52};
constexpr engine::Vec2 kTextSize{96, 56};
constexpr int kFontSize = 32;

engine::SceneObject* BuildUIDiamondTextItem() {
  engine::SceneObject* root = pieces::UIObject("UIDiamondTextItem", nullptr, kSize);
  pieces::FillImage(&root->transform(), "Back", "Textures/UI/panel_dark");
  engine::SceneObject* icon = pieces::UIObject("Icon", &root->transform(), kIconSize);
  // Places the icon 4 units inside the left edge: -75 + 26 + 4 = -45. The label mirrors this on
  // the right: 75 - 48 - 4 = 23.
  icon->transform().SetLocalPosition({-kSize.x / 2 + kIconSize.x / 2 + 4, 0, 0});
  pieces::FillImage(&icon->transform(), "Picture", "Textures/UI/icon_diamond_medium");
  engine::SceneObject* label = pieces::UIObject("Text", &root->transform(), kTextSize);
  label->transform().SetLocalPosition({kSize.x / 2 - kTextSize.x / 2 - 4, 0, 0});
  auto* counter = root->AddComponent<UIDiamondTextItem>();
  counter->textDiamond = label->AddComponent<engine::Text>();
  counter->textDiamond->SetFontSize(kFontSize);
  counter->textDiamond->SetFontStyle(engine::FontStyle::Bold);
  counter->textDiamond->SetAlignment(engine::TextAnchor::MiddleCenter);
  return root;
}

// The in-game screen's diamond counter.
[[maybe_unused]] const bool kScreenCountsWithIt = [] {
  UIGameLevel::diamondCounter = {
      [](engine::Transform* parent) -> engine::Component* { return UIDiamondTextItem::Creat(parent); },
      [](engine::Component* c) { static_cast<UIDiamondTextItem*>(c)->Show(); },
      [](engine::Component* c, int count) { static_cast<UIDiamondTextItem*>(c)->SetDiamondText(count); },
      [](engine::Component* c) { return static_cast<UIDiamondTextItem*>(c)->realDiamondCount; }};
  return true;
}();

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildUIDiamondTextItem);

UIDiamondTextItem* UIDiamondTextItem::Creat(engine::Transform* parent) {
  UIDiamondTextItem* counter = engine::Instantiate<UIDiamondTextItem>(kTemplate, parent);
  if (!counter) return nullptr;
  counter->transform().SetLocalScale({1, 1, 1});
  counter->transform().SetLocalPosition(from);
  return counter;
}

void UIDiamondTextItem::Awake() { ShowCount(0); }

// The null check matters while the template is built, as the component is added before textDiamond
// is assigned.
void UIDiamondTextItem::ShowCount(int count) {
  if (textDiamond) textDiamond->SetText("X" + std::to_string(count));
}

// Earlier moves are stopped first, so a slide in and a slide out never pull the panel at the same
// time. Only an arriving slide has a follow-up, and its Ref guards against the counter being
// destroyed on the way.
void UIDiamondTextItem::SlideTo(engine::Vec3 place, bool arriving) {
  engine::Tweens::KillMovesOf(&transform());
  engine::TweenHandle slide = engine::DOLocalMove(transform(), place, kSlideSeconds);
  if (!arriving) return;
  engine::Ref<UIDiamondTextItem> self(this);
  slide.OnComplete([self] {
    if (!self) return;
    self->isShow = true;
    self->isShowing = false;
    self->PlusDiamond();
  });
}

// Calls during a slide only add to the counts. From zero, two quick calls make realDiamondCount 2
// with a single slide; the arrival pulses to 1 and Update then pulses to 2.
void UIDiamondTextItem::Show() {
  ++realDiamondCount;
  timeCounting = 0;
  ++addDiamondCount;
  if (isShowing) return;
  isShowing = true;
  SlideTo(to, true);
}

// isPlusing stays set through both halves of the pulse, growing and shrinking back, so pulses do
// not overlap. addDiamondCount drops only at the end, when Update may start the next one.
void UIDiamondTextItem::PlusDiamond() {
  if (isPlusing) return;
  isPlusing = true;
  ++diamondCount;
  ShowCount(diamondCount);
  if (!textDiamond) return;
  engine::Ref<UIDiamondTextItem> self(this);
  engine::Transform& text = textDiamond->transform();
  engine::DOScale(text, kPulseScale, kPulseHalfSeconds).OnComplete([self] {
    if (!self || !self->textDiamond) return;
    engine::DOScale(self->textDiamond->transform(), 1.0f, kPulseHalfSeconds).OnComplete([self] {
      if (!self) return;
      self->isPlusing = false;
      self->timeCounting = 0;
      --self->addDiamondCount;
    });
  });
}

void UIDiamondTextItem::Update() {
  if (!isShow) return;
  timeCounting += engine::Time::deltaTime();
  // Show and the end of a pulse both reset the timer, so the stay is measured from the latest of
  // them.
  if (timeCounting > kStaySeconds) {
    timeCounting = 0;
    Close();
  }
  if (addDiamondCount >= 1 && !isPlusing) PlusDiamond();
}

void UIDiamondTextItem::Close() {
  // Clearing isShow first stops Update from timing or pulsing while the panel slides out.
  isShow = false;
  SlideTo(from, false);
}

// Sets the shown and the real count together, without a slide or a pulse.
void UIDiamondTextItem::SetDiamondText(int count) {
  diamondCount = count;
  realDiamondCount = count;
  ShowCount(count);
}

void UIDiamondTextItem::Delete() { engine::Destroy(gameObject()); }
