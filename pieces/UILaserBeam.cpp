/*
 * Builds the object tree of a laser beam, with the turn and the opening on the root and the tinted
 * picture stretched inside it.
 */
#include "pieces/UILaserBeam.h"

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "pieces/UIEffectParts.h"

namespace pieces {
namespace {

const engine::Color kBeamTint{0.95f, 0.55f, 1, 1};
constexpr float kOpenSeconds = 0.15f;
constexpr float kFadeDelay = 0.35f;
constexpr float kFadeSeconds = 0.4f;

}  // namespace

engine::SceneObject* BuildUILaserBeamParts(const std::string& name, float turn) {
  engine::SceneObject* root = UIObject(name, nullptr, {kUIBeamLength, kUIBeamThickness});
  root->transform().SetLocalEulerAngles({0, 0, turn});
  // Only y grows, from 0 to 1, so the beam has its full length at once and opens across its
  // thickness. OutQuad keeps the thickness from overshooting.
  GrowTween(root, {1, 0, 1}, {1, 1, 1}, kOpenSeconds)->ease = engine::Ease::OutQuad;
  FadeOutTween(root, FillImage(&root->transform(), "Beam", "Textures/Game/Prop/LaserBeam", kBeamTint), kFadeDelay,
               kFadeSeconds);
  return root;
}

}  // namespace pieces
