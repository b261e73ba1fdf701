/*
 * Assembles the object templates of pop-ups and full-screen views from the small builders in
 * screenui. A pop-up starts with Root and puts a Panel on it; a view starts with ViewRoot and adds
 * TopBar, whose result DiamondCount takes as its parent. Picture switches touches off on what it
 * makes, so the builders that need clicks or must block touches switch them on again.
 */
#include "screens/PopupKit.h"

#include <utility>

#include "engine/render/Sprite.h"
#include "framework/ui/QovView.h"
#include "framework/ui/UIDialog.h"

namespace popupkit {

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.62f};
constexpr float kPopSeconds = 0.25f;
}  // namespace

engine::Image* Picture(engine::RectTransform* r, const std::string& sprite, bool sliced) {
  engine::Image* image = screenui::Picture(r, sprite.c_str(), sliced);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Caption(engine::RectTransform* r, int size, engine::Color color, bool outlined) {
  return screenui::Label(r, size, engine::TextAnchor::MiddleCenter, color, outlined);
}

// The picture must take touches again after Picture has switched them off, or the button would get
// no clicks.
UIButton* IconButton(engine::RectTransform* r, const std::string& sprite, std::function<void()> onClick) {
  Picture(r, sprite)->SetRaycastTarget(true);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  return button;
}

// The caption fills the button but takes no touches itself, because Label switches them off, so a
// press on the words still reaches the picture.
UIButton* Button(engine::RectTransform* r, const std::string& sprite, const std::string& caption,
                 std::function<void()> onClick, int captionSize) {
  engine::Image* bg = Picture(r, sprite, true);
  bg->SetRaycastTarget(true);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  Caption(Fill("Text", r), captionSize, kWhite, true)->SetText(caption);
  return button;
}

engine::RectTransform* Root(const std::string& name) {
  engine::RectTransform* root = Fill(name, nullptr);
  // The Image is added directly, since going through Picture would switch off the touches the
  // shade has to catch.
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
  return root;
}

// A null title leaves the header without a caption; a null dialog leaves the panel without a show
// animation. The header is 40 units narrower than the panel: 580 for a panel of 620.
engine::RectTransform* Panel(engine::RectTransform* root, UIDialog* dialog, engine::Vec2 size, engine::Text** title) {
  engine::RectTransform* panel = Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
  Picture(panel, "Textures/UI/panel_white", true);
  engine::RectTransform* header = Rect("Header", panel, {0.5f, 1}, {0, -10}, {size.x - 40, 96});
  Picture(header, "Textures/UI/panel_header", true);
  if (title) {
    *title = Caption(Fill("Title", header), 40, kWhite, true);
  }
  if (dialog) {
    // Tween turns autoPlay off, so the pop is handed to the dialog's anims instead of starting by
    // itself.
    engine::TweenComponent* pop =
        Tween(panel->gameObject(), engine::TweenComponent::Kind::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, kPopSeconds);
    pop->ease = engine::Ease::OutBack;
    dialog->anims.emplace_back(pop);
  }
  return panel;
}

engine::RectTransform* ViewRoot(const std::string& name) {
  engine::RectTransform* root = Fill(name, nullptr);
  Picture(root, "Textures/UI/white")->SetColor(kViewBack);
  root->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(true);
  return root;
}

engine::RectTransform* TopBar(engine::RectTransform* root, QovView* view, const std::string& title) {
  engine::RectTransform* top = Rect("Top", root, {0.5f, 1}, {0, -70}, {720, 140});
  // The handler holds a Ref and tests it, so a click after the view is gone does nothing.
  IconButton(Rect("Back", top, {0, 0.5f}, {60, 0}, {80, 80}), "Textures/UI/icon_back", [ref = engine::Ref<QovView>(view)] {
    if (ref) ref->BackKey();
  });
  Caption(Rect("Title", top, {0.5f, 0.5f}, {0, 0}, {300, 70}), 54, kGold, true)->SetText(title);
  return top;
}

engine::Text* DiamondCount(engine::RectTransform* top, std::function<void()> onIcon) {
  engine::RectTransform* coin = Rect("Coin", top, {1, 0.5f}, {-110, 0}, {220, 70});
  IconButton(Rect("Diamond", coin, {0, 0.5f}, {28, 0}, {56, 56}), "Textures/UI/icon_diamond_medium", std::move(onIcon));
  return Caption(Rect("Text", coin, {0, 0.5f}, {120, 0}, {120, 56}), 38, kWhite, true);
}

}  // namespace popupkit
