#pragma once
// The base of every prop: a ball passing through it calls PropHit, and by default the prop
// leaves the board only at the end of the turn (mUpdate). See NewParent.h for adding a class.
#include "gameplay/NewParent.h"

namespace engine {
class Collider2D;
}

class NewPropParent : public NewParent {
  ENGINE_TYPE_NAME("NewPropParent")
 public:
  Callback<> mUpdate;

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void UpdateDeathFloor() override;
  void UpdateStateFloor(const NewCell& cell) override;
  void MoveNextFloor() override;
  void Death(bool playparticle) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  virtual void PropHit();

  void RemoveUpdateCallBack() { mUpdate = nullptr; }

 protected:
  // Takes the prop off at its anchor (props never score) and destroys it.
  void TakeOff();
};
