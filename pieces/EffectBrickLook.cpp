#include "pieces/EffectBrickLook.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"

namespace pieces {
namespace {

// Draw order goes by depth: the face farthest, the mark in front of it, the number (and a
// frozen brick's ice, by sibling order) in front of both.
constexpr float kFaceDepth = 0.02f;
constexpr float kMarkDepth = 0.01f;

}  // namespace

engine::SpriteRenderer* AddMark(engine::SceneObject* root, NewBrickParent* brick, const std::string& picture,
                                float share, const std::string& name) {
  engine::Vec3 at{};
  engine::Vec2 size{NewParent::kCellSize, NewParent::kCellSize};
  if (brick->mFace) {
    engine::Transform& face = brick->mFace->transform();
    at = face.localPosition();
    face.SetLocalPosition({at.x, at.y, kFaceDepth});
    size = brick->mFace->size();
  }
  engine::SceneObject* o = engine::SceneObject::Create(name, &root->transform());
  o->transform().SetLocalPosition({at.x, at.y, kMarkDepth});
  auto* mark = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(picture));
  mark->SetDrawMode(engine::SpriteDrawMode::Sliced);
  mark->SetSize(size * share);
  return mark;
}

void ShowHitPointsOnly(NewBrickParent* brick) {
  if (brick->mRankText) brick->mRankText->SetText(std::to_string(brick->mRank));
}

}  // namespace pieces
