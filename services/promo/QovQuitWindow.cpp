/*
 * Builds the quit confirmation under QovQuitWindow::kTemplate and handles its two answers. The
 * buttons call Cancel or Exit on the window component, and both share latched_, so only the first
 * answer counts.
 */
#include "services/promo/QovQuitWindow.h"

#include "engine/core/Templates.h"
#include "framework/core/Utils.h"
#include "services/promo/PromoLayout.h"

namespace {

using namespace promo_layout;

constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kExit{0.85f, 0.33f, 0.31f, 1};
constexpr engine::Color kStay{0.32f, 0.77f, 0.76f, 1};

engine::SceneObject* BuildQovQuitWindow() {
  engine::RectTransform* root = NewStretched("QovQuitWindow", nullptr);
  AddShade(root, 0.7f);
  auto* window = root->gameObject()->AddComponent<QovQuitWindow>();
  engine::RectTransform* panel = NewRect("Panel", root);
  panel->SetSizeDelta({600, 380});
  AddPanel(panel, engine::Color::White());
  engine::RectTransform* title = NewRect("Title", panel);
  title->SetAnchors({0, 1}, {1, 1});
  title->SetSizeDelta({-60, 120});
  title->SetAnchoredPosition({0, -100});
  AddCaption(title, "Leave the game?", 44, kInk);
  engine::RectTransform* row = NewRect("Buttons", panel);
  row->SetAnchors({0.5f, 0}, {0.5f, 0});
  // The handlers keep a Ref rather than the raw pointer and check it at each press, because the
  // window may be gone by then.
  engine::Ref<QovQuitWindow> self(window);
  // Centres at -135 and 135 with a width of 230 leave a gap of 40 between the buttons.
  NewButton("CancelBtn", row, "Cancel", {230, 96}, {-135, 90}, kStay)->onClick().AddListener([self] {
    if (QovQuitWindow* w = self.Get()) w->Cancel();
  });
  NewButton("ExitBtn", row, "Exit", {230, 96}, {135, 90}, kExit)->onClick().AddListener([self] {
    if (QovQuitWindow* w = self.Get()) w->Exit();
  });
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(QovQuitWindow::kTemplate, BuildQovQuitWindow);

}  // namespace

void QovQuitWindow::Exit() {
  if (latched_) return;
  // Set before Close, so a further press or a nested call during closing cannot send the game to
  // the back twice.
  latched_ = true;
  Close(true);
  Qov::Utils::SentToBack();
}

void QovQuitWindow::Cancel() {
  if (latched_) return;
  latched_ = true;
  Close(true);
}
