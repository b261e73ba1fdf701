/*
 * Builds the portal exit and moves balls to its centre when the entry calls BallExit; its own
 * trigger callback does nothing.
 */
#include "pieces/NewBlackholeCrossExit.h"

#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "pieces/PortalArt.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewBlackholeCrossExit, [] {
  engine::SceneObject* root = pieces::PropRoot("NewBlackholeCrossExit");
  auto* exit = root->AddComponent<NewBlackholeCrossExit>();
  // Both transforms must be set here, since Init scales the ring and the swirl separately.
  exit->transformScale1 = pieces::AddSpinningArt(root, "Ring", "BlackholeCrossExit", true);
  exit->transformScale2 = pieces::AddSpinningArt(root, "Swirl", "PortalSwirlExit", false);
  pieces::AddRoundTrigger(root);
  return root;
}())
MEMBER_REGISTER_CODE(57, NewBlackholeCrossExit::Create)

void NewBlackholeCrossExit::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  pieces::ScaleArtToBoard(transformScale1);
  pieces::ScaleArtToBoard(transformScale2);
  isFixed = true;
  canSpannable = true;
}

// The ball is used without a null check; the entry returns early when it has no ball, so it passes
// a real one.
void NewBlackholeCrossExit::BallExit(NewBall* ball) { ball->ChangePosition(GetCenterWorldPosition()); }
