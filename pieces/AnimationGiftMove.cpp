/*
 * Builds a gift box that crosses the board on a clip and ends in one of two ways. A ball's touch
 * goes through the collider component to BallHit, which has the board show a collected gift and
 * then deletes this one; otherwise the clip's last event reaches Delete through the event
 * component. Only the box child moves, so both components sit on it and point back to the root's
 * AnimationGiftMove.
 */
#include "pieces/AnimationGiftMove.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/LayerManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/AnimationGiftMoveCollider.h"
#include "pieces/AnimationGiftMoveEven.h"
#include "pieces/PropAnimationParts.h"

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationGiftMove";
constexpr float kCrossSeconds = 6.0f;
// Across the board, from outside one wall to outside the other, bobbing on the way.
constexpr float kReach = 420.0f;
constexpr float kHeight = -60.0f;
constexpr float kBob = 40.0f;
constexpr int kPathPoints = 9;
constexpr engine::Vec2 kBoxSize{72, 72};
constexpr float kCatchRadius = 34.0f;

engine::SceneObject* BuildAnimationGiftMove() {
  engine::SceneObject* root = engine::SceneObject::Create("AnimationGiftMove");
  auto* gift = root->AddComponent<AnimationGiftMove>();
  engine::SceneObject* box = pieces::AddAniPicture(&root->transform(), "Gift", "GiftBoxClosed", kBoxSize)->gameObject();
  box->SetLayer(LayerManager::kLayerProperty);
  // Kinematic, so that the clip sets the box's place and gravity or contacts do not.
  box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* area = box->AddComponent<engine::CircleCollider2D>();
  area->SetRadius(kCatchRadius);
  area->SetIsTrigger(true);
  box->AddComponent<AnimationGiftMoveCollider>()->animationGiftMove = gift;
  box->AddComponent<AnimationGiftMoveEven>()->animationGiftMove = gift;
  std::vector<engine::Vec3> path;
  for (int i = 0; i < kPathPoints; ++i) {
    // Nine points give eight equal steps of 105 units: point 0 is (-420, -60), point 1 is (-315,
    // -20), point 8 is (420, -60). Even points lie low and odd ones 40 higher.
    const float t = static_cast<float>(i) / (kPathPoints - 1);
    path.push_back({-kReach + 2 * kReach * t, kHeight + (i % 2 == 0 ? 0 : kBob), 0});
  }
  pieces::AddFlightClip(box, "", path, kCrossSeconds, {{kCrossSeconds, "Delete"}});
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationGiftMove);

AnimationGiftMove* AnimationGiftMove::Create(engine::Transform* parent) {
  AnimationGiftMove* gift = engine::Instantiate<AnimationGiftMove>(kTemplate, parent);
  if (!gift) return nullptr;
  gift->transform().SetLocalPosition({0, 0, 0});
  gift->transform().SetLocalScale({1, 1, 1});
  return gift;
}

void AnimationGiftMove::BallHit(engine::Vec3 position) {
  if (caught_) return;
  // Set before the board is called, so another hit before the object is gone returns early.
  caught_ = true;
  // Tested after the board call, in case that call has already destroyed this gift.
  engine::Ref<AnimationGiftMove> self(this);
  if (UIBoardLevel* board = GetComponentInParent<UIBoardLevel>()) board->ShowGetGameGiftAnimation(position);
  if (self) Delete();
}

void AnimationGiftMove::Delete() { engine::Destroy(gameObject()); }
