/*
 * Builds the how-to-play pop-up in code, registers it as a template and runs its tabs and
 * scrolling. The builder fills mTabs and mScrollRects in the same order, so one index stands for a
 * tab button, its page and its scroll area. Awake switches scrolling off and rewinds the pages,
 * and AfterShow switches it on once the dialog is up. Clicks reach OnClickTab, which leaves at
 * most one page active; choosing the opening page is left to whoever calls it.
 */
#include "screens/UITipGuide.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "screens/PopupFrame.h"
#include "screens/PropArt.h"

namespace {

constexpr engine::Vec2 kPage{580, 700};
constexpr float kRow = 130;

// Places the two tabs evenly about the panel's middle: tab 0 at -125 and tab 1 at 125, which
// leaves 20 between buttons 230 wide.
float TabX(int i) { return (static_cast<float>(i) - 0.5f) * 250; }

struct Topic {
  const char* sprite;
  const char* text;
};
constexpr Topic kBasics[] = {
    {"Textures/UI/icon_hand", "Drag to aim, lift your finger to shoot."},
    {"Textures/UI/icon_ball", "Every hit takes one point off a brick."},
    {"Textures/UI/icon_addball_small", "Pick up rings to get more balls."},
    {"Textures/UI/icon_diamond_medium", "Collect diamonds to spend on props."},
    {"Textures/UI/icon_speed", "Balls speed up when a shot runs long."},
    {"Textures/UI/icon_star", "Break every brick before one reaches the bottom!"},
};

// One scrolling page of rows: an icon and a line each.
template <class Rows>
engine::ScrollRect* Page(engine::RectTransform* page, const Rows& rows) {
  using namespace screenui;
  page->gameObject()->AddComponent<engine::RectMask2D>();
  // The six basics rows give 130 * 6 + 20 = 800, which is 100 more than the page shows, so that
  // page scrolls.
  const float height = kRow * static_cast<float>(std::size(rows)) + 20;
  engine::RectTransform* content = Rect("Content", page, {0.5f, 1}, {0, 0}, {kPage.x, height});
  // With the pivot on the top edge, position {0, 0} means the start of the list, which is what
  // Awake sets.
  content->SetPivot({0.5f, 1});
  // The first row sits at -75 and the next at -205; rows are 118 high, so 12 stays free between
  // them.
  float y = -10 - kRow / 2;
  for (const auto& row : rows) {
    engine::RectTransform* line = Rect("Row", content, {0.5f, 1}, {0, y}, {kPage.x - 20, kRow - 12});
    Picture(line, "Textures/UI/panel_dark", true);
    Picture(Rect("Icon", line, {0, 0.5f}, {60, 0}, {90, 90}), row.sprite);
    engine::Text* text = Label(Rect("Text", line, {0, 0.5f}, {330, 0}, {420, 110}), 28, engine::TextAnchor::MiddleLeft);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetText(row.text);
    y -= kRow;
  }
  auto* scroll = page->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  return scroll;
}

engine::SceneObject* BuildUITipGuide() {
  using namespace screenui;
  auto f = popupui::Frame<UITipGuide>("UITipGuide", {640, 1000}, "How To Play");
  const char* names[] = {"Play", "Props"};
  for (int i = 0; i < 2; ++i) {
    engine::RectTransform* tab = Rect(std::string("Tab") + names[i], f.panel, {0.5f, 1}, {TabX(i), -150}, {230, 80});
    engine::Ref<UITipGuide> ref(f.dialog);
    CaptionButton(tab, i == 0 ? "Textures/UI/btn_blue" : "Textures/UI/btn_purple", names[i], 36, [ref, i] {
      if (ref) ref->OnClickTab(i);
    });
  }
  // Each page carries the bar under its own tab, so the shown page's tab reads as chosen.
  auto page = [&](int i, const auto& rows) {
    engine::RectTransform* holder = Fill(std::string("Page") + names[i], f.panel);
    Rect("Chosen", holder, {0.5f, 1}, {TabX(i), -208}, {170, 10})->gameObject()->AddComponent<engine::Image>()->SetColor(kGold);
    f.dialog->mScrollRects.emplace_back(Page(Rect("Scroll", holder, {0.5f, 0.5f}, {0, -90}, kPage), rows));
    f.dialog->mTabs.emplace_back(holder->gameObject());
  };
  // Keep these calls in tab order: each one appends its page, and OnClickTab finds pages by
  // position.
  page(0, kBasics);
  page(1, propart::kProps);
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipGuide", BuildUITipGuide);

}  // namespace

void UITipGuide::Awake() {
  UIFloatDialog::Awake();
  for (size_t i = 0; i < mScrollRects.size(); ++i) {
    engine::ScrollRect* scroll = mScrollRects[i].Get();
    if (!scroll) continue;
    scroll->SetEnabled(false);
    if (i < 2)
      if (engine::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0, 0});
  }
}

void UITipGuide::AfterShow() {
  for (auto& scroll : mScrollRects)
    if (engine::ScrollRect* s = scroll.Get()) s->SetEnabled(true);
}

void UITipGuide::OnClickTab(int index) {
  // Hiding every page first means an index out of range leaves none shown, and ShownTab then
  // returns -1.
  for (auto& tab : mTabs)
    if (tab) tab->SetActive(false);
  if (index >= 0 && index < static_cast<int>(mTabs.size()) && mTabs[static_cast<size_t>(index)])
    mTabs[static_cast<size_t>(index)]->SetActive(true);
}

int UITipGuide::ShownTab() const {
  for (size_t i = 0; i < mTabs.size(); ++i)
    if (mTabs[i] && mTabs[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}
