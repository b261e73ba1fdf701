/*
 * Builds a fixed notice with a wrapped text and an OK button, and registers it under its prefab
 * name. There is no data to set before showing it.
 */
#include "screens/UITipVideoUnavailable.h"

#include "engine/core/Templates.h"
#include "screens/PopupKit.h"

namespace {

engine::SceneObject* BuildUITipVideoUnavailable() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipVideoUnavailable");
  auto* d = root->gameObject()->AddComponent<UITipVideoUnavailable>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {600, 460}, &title);
  title->SetText("No Video");
  engine::Text* text = Caption(Rect("Text", panel, {0.5f, 0.5f}, {0, 40}, {520, 160}), 34);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->SetText("No video is ready now.\nPlease try again later.");
  // The button's own action is empty; being listed in mCloseBtn is what marks it as a close
  // button.
  d->mCloseBtn.emplace_back(Button(Rect("Ok", panel, {0.5f, 0}, {0, 90}, {260, 100}), "Textures/UI/btn_blue", "OK", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipVideoUnavailable", BuildUITipVideoUnavailable);

}  // namespace
