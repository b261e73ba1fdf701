/*
 * Assembles the object tree shared by the brick templates: a kinematic body with its collider on
 * the root, and children for the face, the number and two position markers. The root's origin is
 * the centre of the anchor cell, so parts meant for the middle of a larger shape are shifted by
 * one common offset. The face, number and punch animation are stored in the brick's fields, where
 * AddMark and CreateBrick pick them up.
 */
#include "pieces/BrickTemplates.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenComponent.h"
#include "gameplay/LayerManager.h"

namespace pieces {
namespace {

constexpr float kCell = NewParent::kCellSize;
// The face leaves a thin gap between neighbouring bricks.
constexpr float kFaceInset = 4.0f;
constexpr float kNumberSize = 26.0f;
constexpr float kHitPunchScale = 1.1f;
constexpr float kHitPunchSeconds = 0.08f;

}  // namespace

void BuildBrickParts(engine::SceneObject* root, NewBrickParent* brick, int width, int height, const std::string& face,
                     const std::vector<engine::Vec2>& outline) {
  root->SetLayer(LayerManager::kLayerBrick);
  // The offset is zero for a 1 x 1 brick, half a cell on both axes for 2 x 2 and one full cell for
  // 3 x 3.
  const engine::Vec3 centre{(width - 1) * kCell / 2, (height - 1) * kCell / 2, 0};
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  if (outline.empty()) {
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width * kCell, height * kCell});
    // Without this offset the box would be centred on the anchor cell and miss part of any larger
    // shape.
    box->SetOffset(centre.xy());
  } else {
    // The outline is already measured from the anchor cell, so it takes no centre offset.
    root->AddComponent<engine::PolygonCollider2D>()->SetPoints(outline);
  }

  engine::SceneObject* faceObject = engine::SceneObject::Create("Face", &root->transform());
  faceObject->transform().SetLocalPosition(centre);
  brick->mFace = faceObject->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(face));
  brick->mFace->SetDrawMode(engine::SpriteDrawMode::Sliced);
  // Only the picture shrinks, by half the inset on each side; the box collider keeps the full
  // cells, so a ball finds no gap between neighbours.
  brick->mFace->SetSize({width * kCell - kFaceInset, height * kCell - kFaceInset});

  engine::SceneObject* text = engine::SceneObject::Create("RankText", &root->transform());
  text->transform().SetLocalPosition(centre);
  brick->mRankText = text->AddComponent<engine::TextRenderer>();
  brick->mRankText->SetFontSize(kNumberSize);
  brick->mRankText->SetBold(true);
  brick->mRankText->SetSize({width * kCell, kCell});

  engine::SceneObject* marker = engine::SceneObject::Create("CenterParent", &root->transform());
  marker->transform().SetLocalPosition(centre);
  engine::SceneObject* bottom = engine::SceneObject::Create("BottomParent", &root->transform());
  // Centred along x only: y stays at 0, the height of the anchor row, whatever the brick's height.
  bottom->transform().SetLocalPosition({centre.x, 0, 0});

  // The tween sits on the number alone, so a punch leaves the face and the collider at their size.
  // With useFrom each restart begins at 1.1 and settles at 1.
  auto* punch = text->AddComponent<engine::TweenComponent>();
  punch->kind = engine::TweenComponent::Kind::Scale;
  punch->from = {kHitPunchScale, kHitPunchScale, 1};
  punch->to = {1, 1, 1};
  punch->useFrom = true;
  punch->duration = kHitPunchSeconds;
  // It waits for a DORestart, such as the one CreateBrick gives a new brick.
  punch->autoPlay = false;
  brick->mScaleAnim = punch;
}

}  // namespace pieces
