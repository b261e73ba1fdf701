#pragma once
// The lock bricks: iron bricks that lock and unlock at every floor step. A locked brick ignores
// every hit and every laser that respects locks (no damage, no sound, no reset of the idle
// time); kills that call its death directly still take it. Two stay in place, two move with
// the board; two start locked, two unlocked.
#include <string>
#include <vector>

#include "engine/tween/TweenComponent.h"
#include "gameplay/NewBrickParent.h"
#include "pieces/EffectBrickLook.h"

namespace pieces {

template <bool Fixed, bool StartLocked>
class LockBrick : public NewBrickParent {
 public:
  bool isLocked = StartLocked;
  // Play forward from the look the brick starts with to the other one.
  std::vector<engine::TweenComponent*> anims;

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    isFixed = Fixed;
    canSpannable = false;
    isLocked = StartLocked;
    brickType = Define::iron;
  }
  void MoveNextFloor() override {
    NewBrickParent::MoveNextFloor();
    isLocked = !isLocked;
    // Forward leaves the starting look, backwards returns to it.
    const bool forward = isLocked != StartLocked;
    for (engine::TweenComponent* anim : anims) {
      if (!anim) continue;
      if (forward)
        anim->DOPlayForward();
      else
        anim->DOPlayBackwards();
    }
  }
  void BrickHit(NewBall* ball, const engine::Collision2D* coll) override {
    if (isLocked) return;
    NewBrickParent::BrickHit(ball, coll);
  }
  bool CanHitByLaser() override { return !isLocked; }
};

// The lock's two looks over the iron face and the tweens that swap them.
std::vector<engine::TweenComponent*> BuildLockLooks(engine::SceneObject* root, NewBrickParent* brick, bool startLocked);

template <class T, bool StartLocked>
engine::SceneObject* BuildLockBrick(const std::string& name) {
  engine::SceneObject* root = BuildBrick<T>(name, 1, 1, "Textures/Game/Brick/Iron");
  T* brick = root->GetComponent<T>();
  brick->anims = BuildLockLooks(root, brick, StartLocked);
  return root;
}

}  // namespace pieces
