#pragma once
// The frame the small pop-ups share: a shade over the screen below (it also takes the touches
// meant for it), a panel that scales in as the show animation, a title in a header and a close
// button wired by the pop-up base.
//   auto f = popupui::Frame<UITipNoDiamond>("UITipNoDiamond", {600, 480}, "Not Enough Diamonds");
//   ... f.panel holds the body; return f.root->gameObject();
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenWidgets.h"

namespace popupui {

inline constexpr float kShowSeconds = 0.2f;

template <class Dialog>
struct Built {
  engine::RectTransform* root = nullptr;
  engine::RectTransform* panel = nullptr;
  Dialog* dialog = nullptr;
  engine::Text* title = nullptr;
};

template <class Dialog>
Built<Dialog> Frame(const char* name, engine::Vec2 panelSize, const std::string& title, bool closeButton = true) {
  using namespace screenui;
  Built<Dialog> b;
  b.root = Fill(name, nullptr);
  b.root->gameObject()->template AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  b.dialog = b.root->gameObject()->template AddComponent<Dialog>();
  b.panel = Rect("Panel", b.root, {0.5f, 0.5f}, {0, 0}, panelSize);
  Picture(b.panel, "Textures/UI/panel_blue", true);
  b.dialog->anims.emplace_back(
      Tween(b.panel->gameObject(), engine::TweenComponent::Kind::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, kShowSeconds));
  engine::RectTransform* header = Rect("Header", b.panel, {0.5f, 1}, {0, -10}, {460, 96});
  Picture(header, "Textures/UI/panel_header", true);
  b.title = Label(Fill("Title", header), 40);
  b.title->SetText(title);
  if (closeButton) {
    engine::RectTransform* close = Rect("Close", b.panel, {1, 1}, {-24, -24}, {76, 76});
    b.dialog->mCloseBtn.emplace_back(Button(close, "Textures/UI/btn_red_round", [] {}));
    Picture(Rect("X", close, {0.5f, 0.5f}, {0, 0}, {44, 44}), "Textures/UI/icon_close");
  }
  return b;
}

// A line of text across the panel at height y (from the panel's centre).
inline engine::Text* Line(engine::RectTransform* panel, const char* name, float y, int size, const std::string& text,
                          float width = 540) {
  engine::Text* t = screenui::Label(screenui::Rect(name, panel, {0.5f, 0.5f}, {0, y}, {width, size * 2.4f}), size);
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  t->SetText(text);
  return t;
}

}  // namespace popupui
