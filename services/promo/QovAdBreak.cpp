/*
 * Registers the builder for the ad-break overlay under QovAdBreak::kTemplate: a full-size dark
 * shade carrying the QovAdBreak component, with a fixed "Ad break" caption as its child.
 */
#include "services/promo/QovAdBreak.h"

#include "engine/core/Templates.h"
#include "services/promo/PromoLayout.h"

namespace {

using namespace promo_layout;

engine::SceneObject* BuildQovAdBreak() {
  engine::RectTransform* root = NewStretched("QovAdBreak", nullptr);
  AddShade(root, 0.8f);
  root->gameObject()->AddComponent<QovAdBreak>();
  engine::RectTransform* text = NewRect("Text", root);
  text->SetSizeDelta({600, 120});
  AddCaption(text, "Ad break", 48, engine::Color::White());
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(QovAdBreak::kTemplate, BuildQovAdBreak);

}  // namespace
