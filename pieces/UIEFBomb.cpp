/*
 * Builds the explosion as a registered template, a root that scales up with two pictures on child
 * objects fading together, and hands out copies of it. Creat comes first and leaves the copy
 * invisible at scale 0; ShowBombAnimtion then places it and starts the wait that destroys it.
 */
#include "pieces/UIEFBomb.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/NewParent.h"
#include "pieces/UIEffectParts.h"

namespace {

constexpr const char* kTemplate = "UIEFBomb";
constexpr float kGrowSeconds = 0.25f;
// Counted from the start of the tweens, the fade ends at 0.3 + 0.45 = 0.75 s, inside the 0.8 s
// lifetime, so the pictures are transparent before the object goes.
constexpr float kFadeDelay = 0.3f;
constexpr float kFadeSeconds = 0.45f;

engine::SceneObject* BuildUIEFBomb() {
  engine::SceneObject* root = pieces::UIObject("UIEFBomb", nullptr, {UIEFBomb::kSize, UIEFBomb::kSize});
  auto* bomb = root->AddComponent<UIEFBomb>();
  bomb->mRectTransform = static_cast<engine::RectTransform*>(&root->transform());
  pieces::GrowTween(root, {0, 0, 0}, {1, 1, 1}, kGrowSeconds);
  engine::SceneObject* flash = pieces::UIObject("Flash", &root->transform(), {UIEFBomb::kSize, UIEFBomb::kSize});
  pieces::FadeOutTween(flash, pieces::FillImage(&flash->transform(), "Picture", "Textures/Game/Effect/BombFlash"),
                       kFadeDelay, kFadeSeconds);
  engine::SceneObject* ring = pieces::UIObject("Ring", &root->transform(), {UIEFBomb::kSize, UIEFBomb::kSize});
  pieces::FadeOutTween(ring, pieces::FillImage(&ring->transform(), "Picture", "Textures/Game/Effect/Blast", {1, 0.6f, 0.2f, 1}),
                       kFadeDelay, kFadeSeconds);
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildUIEFBomb);

UIEFBomb* UIEFBomb::Creat(engine::Transform* parent) {
  UIEFBomb* bomb = engine::Instantiate<UIEFBomb>(kTemplate, parent);
  if (!bomb) return nullptr;
  bomb->transform().SetLocalPosition({0, 0, 0});
  // Matches the grow tween's starting scale; at full scale the flash could show for a moment
  // before the tween takes over.
  bomb->transform().SetLocalScale({0, 0, 0});
  bomb->SetScale();
  return bomb;
}

void UIEFBomb::SetScale() {
  const float side = kSize * NewParent::BoardScale();
  if (mRectTransform) mRectTransform->SetSizeDelta({side, side});
}

void UIEFBomb::ShowBombAnimtion(engine::Vec3 position) {
  pieces::DestroyAfterLifetime(this);
  transform().SetPosition(position);
}
