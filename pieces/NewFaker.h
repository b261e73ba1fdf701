#pragma once
// Splits a ball in two, once per ball (a split ball is never split again). Leaves the board at the
// turn end after its first use (cell code 9).
#include "gameplay/NewPropParent.h"

class NewBall;

class NewFaker : public NewPropParent {
  ENGINE_TYPE_NAME("NewFaker")
 public:
  static NewFaker* Create();
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void FakerHit(NewBall* ball);
};
