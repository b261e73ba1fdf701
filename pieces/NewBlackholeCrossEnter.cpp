/*
 * Sends each entering ball to a portal exit. The template keeps both art transforms for Init to
 * scale, and the trigger finds the exit with FindExit, caches it and calls its BallExit.
 */
#include "pieces/NewBlackholeCrossEnter.h"

#include <algorithm>

#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/NewBlackholeCrossExit.h"
#include "pieces/PortalArt.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewBlackholeCrossEnter, [] {
  engine::SceneObject* root = pieces::PropRoot("NewBlackholeCrossEnter");
  auto* entry = root->AddComponent<NewBlackholeCrossEnter>();
  entry->transformScale1 = pieces::AddSpinningArt(root, "Ring", "BlackholeCrossEnter", false);
  entry->transformScale2 = pieces::AddSpinningArt(root, "Swirl", "PortalSwirlEnter", true);
  pieces::AddRoundTrigger(root);
  return root;
}())
MEMBER_REGISTER_CODE(56, NewBlackholeCrossEnter::Create)

void NewBlackholeCrossEnter::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  pieces::ScaleArtToBoard(transformScale1);
  pieces::ScaleArtToBoard(transformScale2);
  isFixed = true;
  canSpannable = true;
}

NewBlackholeCrossExit* NewBlackholeCrossEnter::FindExit() const {
  UIBoardLevel* board = Board();
  if (!board) return nullptr;
  // A pair the board added together goes together.
  const auto& pair = board->mBlackHoleList;
  // The pair list is used only when this entry is itself in it; otherwise its exit belongs to
  // another portal.
  if (std::any_of(pair.begin(), pair.end(), [this](const engine::Ref<NewParent>& p) { return p.Get() == this; }))
    for (const auto& p : pair)
      if (auto* exit = dynamic_cast<NewBlackholeCrossExit*>(p.Get()); exit && !exit->IsDead()) return exit;
  // Also reached when the pair has no live exit left; the cast turns a null or a piece of another
  // type into null.
  return dynamic_cast<NewBlackholeCrossExit*>(board->GetBlackholeCrossExit());
}

void NewBlackholeCrossEnter::OnTriggerEnter2D(engine::Collider2D* other) {
  NewBall* ball = pieces::EnteringBall(other);
  if (!ball || IsDead()) return;
  // A dead exit is dropped first, so that the search below can run in the same call and this ball
  // can still use a new one.
  if (blackholdExit && blackholdExit->IsDead()) blackholdExit.Reset();
  // The first ball starts a search. If it finds nothing, hadExit_ stays false and no later ball
  // searches; if an exit was found and then died, hadExit_ is true and one more search is made.
  if (!blackholdExit && (!hasCheckBlackholdExit || hadExit_)) {
    blackholdExit = FindExit();
    hasCheckBlackholdExit = true;
    hadExit_ = static_cast<bool>(blackholdExit);
  }
  if (blackholdExit) blackholdExit->BallExit(ball);
}
