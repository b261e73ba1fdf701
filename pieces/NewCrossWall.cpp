/*
 * Lifts rising balls from a thin trigger band to a marker above it. The template carries the band,
 * its picture and the exit marker; Create places a copy under the given parent, and each ball
 * entering the band is then tested for its direction.
 */
#include "pieces/NewCrossWall.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/NewParent.h"
#include "pieces/PropTemplates.h"

namespace {

constexpr const char* kTemplate = "Game/Prop/NewCrossWall";
// Across the widest board, a band a ball cannot skip in one step.
constexpr float kWallWidth = 11 * NewParent::kCellSize;
constexpr float kWallThickness = 24.0f;
constexpr float kArtThickness = 18.0f;

engine::SceneObject* BuildNewCrossWall() {
  engine::SceneObject* root = engine::SceneObject::Create("NewCrossWall");
  root->SetLayer(LayerManager::kLayerProperty);
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  box->SetSize({kWallWidth, kWallThickness});
  // A trigger reports the ball without bouncing it, so balls that are not lifted pass through.
  box->SetIsTrigger(true);
  auto* wall = root->AddComponent<NewCrossWall>();
  wall->mEnter = pieces::AddPropPicture(&root->transform(), "Enter", "CrossWall", {kWallWidth, kArtThickness})->gameObject();
  wall->mExit = engine::SceneObject::Create("Exit", &root->transform());
  // Being a child, the exit moves with the wall: with the wall at -308, it sits at -308 + 195 =
  // -113 in the parent's space.
  wall->mExit->transform().SetLocalPosition({0, NewCrossWall::kExitHeight, 0});
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildNewCrossWall);

NewCrossWall* NewCrossWall::Create(engine::Transform* parent) {
  NewCrossWall* wall = engine::Instantiate<NewCrossWall>(kTemplate, parent);
  if (!wall) return nullptr;
  wall->transform().SetLocalPosition({0, kBoardY, 0});
  wall->transform().SetLocalScale({1, 1, 1});
  return wall;
}

void NewCrossWall::Delete() { engine::Destroy(gameObject()); }

void NewCrossWall::OnTriggerEnter2D(engine::Collider2D* other) {
  NewBall* ball = pieces::EnteringBall(other);
  // A vertical speed of exactly 0 counts as sideways, so that ball is not moved.
  if (!ball || !ball->mRigibody || ball->mRigibody->velocity().y <= 0 || !mExit) return;
  const engine::Vec3 at = ball->transform().position();
  // Uses the exit's world height, as the ball's position is also in world space.
  ball->ChangePosition({at.x, mExit->transform().position().y, 0});
}
