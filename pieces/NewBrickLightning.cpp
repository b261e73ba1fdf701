/*
 * Spreads each hit on this brick to a small set of linked bricks. The first hit fills the links,
 * later hits replace dead ones in place, and a floor step drops links and bolts together. Both
 * lists are matched by index, so they must be cleared and sized together.
 */
#include "pieces/NewBrickLightning.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectBrickLook.h"

namespace {

engine::SceneObject* BuildNewBrickLightning() {
  return pieces::BuildMarkedBrick<NewBrickLightning>("NewBrickLightning", "Textures/Game/Brick/MarkLightning", false);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickLightning", BuildNewBrickLightning);
MEMBER_REGISTER_CODE(29, NewBrickLightning::Create)

NewBrickLightning* NewBrickLightning::Create() {
  // Its colour tween is left alone: the face takes the colour of its hit points.
  NewBrickLightning* brick = engine::Instantiate<NewBrickLightning>("Game/Brick/NewBrickLightning");
  if (brick && brick->mScaleAnim) brick->mScaleAnim->DORestart();
  return brick;
}

void NewBrickLightning::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
  brickType = Define::lightning;
}

void NewBrickLightning::UpdateStateFloor(const NewCell& destination) {
  NewBrickParent::UpdateStateFloor(destination);
  // Emptying the list also lets the next hit make a new first filling, of up to four links.
  hitBricks.clear();
  for (auto& bolt : effectLigthings)
    if (bolt) bolt->Delete();
  effectLigthings.clear();
}

void NewBrickLightning::PlayHitEffect() {
  int alive = 0;
  for (const auto& link : hitBricks)
    if (Alive(link)) ++alive;
  std::vector<bool> refilled(hitBricks.size(), false);
  if (alive < kLinks) {
    UIBoardLevel* board = Board();
    // Asks only for the shortfall: with 2 links alive it asks for 4 - 2 = 2.
    std::vector<NewBrickParent*> fresh =
        board ? board->GetRandomBrick(kLinks - alive, false, false) : std::vector<NewBrickParent*>{};
    if (hitBricks.empty()) {
      hitBricks.assign(fresh.begin(), fresh.end());
      refilled.assign(hitBricks.size(), false);
    } else {
      size_t next = 0;
      // If the first filling found 3 bricks and one has died, 2 are asked for but only the one
      // dead slot takes a brick.
      for (size_t i = 0; i < hitBricks.size() && next < fresh.size(); ++i) {
        if (Alive(hitBricks[i])) continue;
        hitBricks[i] = engine::Ref<NewBrickParent>(fresh[next++]);
        refilled[i] = true;
      }
    }
  }
  effectLigthings.resize(hitBricks.size());
  engine::Ref<NewBrickLightning> self(this);
  for (size_t i = 0; i < hitBricks.size(); ++i) {
    // A strike can end in a chain that takes this brick with it; its bolts went with it.
    if (!self) return;
    NewBrickParent* link = Alive(hitBricks[i]) ? hitBricks[i].Get() : nullptr;
    engine::Ref<EffectLightning>& bolt = effectLigthings[i];
    if (!link) {
      // The slot stays, with its bolt closed, so that a later refill can reuse both.
      if (bolt) bolt->Close();
      continue;
    }
    // A new bolt is already made towards the link; only a kept bolt whose slot was refilled needs
    // a new target.
    if (!bolt) bolt = engine::Ref<EffectLightning>(EffectLightning::Create(&transform(), link->GetCenterWorldPosition()));
    else if (refilled[i]) bolt->Change(link->GetCenterWorldPosition());
    if (bolt) bolt->Play();
    // The hit may destroy the link, so the raw pointer is not used after it.
    engine::Ref<NewBrickParent> linkRef(link);
    link->BrickHit(nullptr, nullptr);
    if (linkRef) linkRef->SetCanNotPickInRandom();
  }
}
