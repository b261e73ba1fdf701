/*
 * A ball's touch queues the prop's removal in mUpdate, and UpdateDeathFloor runs it later, so the
 * prop can be hit again until then. TakeOff does the removal for each path and acts once.
 */
#include "gameplay/NewPropParent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/UIBoardLevel.h"

void NewPropParent::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewParent::Init(parent, gridrow, gridcolumn, rank);
  mCellType = Define::Prop;
}

void NewPropParent::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsDead() || !other || other->gameObject()->layer() != LayerManager::kLayerBall) return;
  PropHit();
}

void NewPropParent::PropHit() {
  engine::Ref<NewPropParent> self(this);
  // The callback holds a Ref, since the prop may be gone before it runs.
  mUpdate = [self] {
    if (self) self->TakeOff();
  };
}

void NewPropParent::TakeOff() {
  if (!MarkDead()) return;
  if (UIBoardLevel* board = Board()) board->RemoveCellObjectItem(mGridRow, mGridColumn, true, this);
  engine::Destroy(gameObject());
}

void NewPropParent::UpdateDeathFloor() {
  if (mUpdate) {
    // Moved out first, because running it may destroy the prop.
    auto run = std::move(mUpdate);
    mUpdate = nullptr;
    run();
  }
}

void NewPropParent::UpdateStateFloor(const NewCell& cell) { NewParent::UpdateStateFloor(cell); }

void NewPropParent::MoveNextFloor() {
  if (mGridRow != 0) {
    NewParent::MoveNextFloor();
    return;
  }
  TakeOff();
}

void NewPropParent::Death(bool) { TakeOff(); }
