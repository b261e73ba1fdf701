/*
 * Builds a round trigger with spinning art, sizes it when placed on the board, and sends entering
 * balls out of play from its trigger callback.
 */
#include "pieces/NewBlackhole.h"

#include "engine/physics/Collider2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "pieces/PortalArt.h"
#include "pieces/PropTemplates.h"

namespace {

engine::SceneObject* BuildNewBlackhole() {
  engine::SceneObject* root = pieces::PropRoot("NewBlackhole");
  auto* hole = root->AddComponent<NewBlackhole>();
  // The art's transform is kept so that Init can scale it.
  hole->transformScale = pieces::AddSpinningArt(root, "Swirl", "Blackhole", false);
  pieces::AddRoundTrigger(root);
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Prop/NewBlackhole", BuildNewBlackhole);
MEMBER_REGISTER_CODE(55, NewBlackhole::Create)

NewBlackhole* NewBlackhole::Create() { return pieces::CreateProp<NewBlackhole>("NewBlackhole"); }

void NewBlackhole::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  // The base Init runs first, so the two flags set below are not overwritten by it.
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  pieces::ScaleArtToBoard(transformScale);
  isFixed = true;
  canSpannable = true;
}

void NewBlackhole::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsDead() || !other || other->gameObject()->layer() != LayerManager::kLayerBall) return;
  // A ball already recycled is not sent again, but PropHit below still records the touch.
  if (NewBall* ball = other->GetComponentInParent<NewBall>(); ball && !ball->isRecycled) ball->GoToBlackHold();
  PropHit();
}
