#pragma once
// Gives a ball its second life, once per ball: it bounces back once from the bottom border. Leaves the
// board at the turn end after its first use (cell code 8).
#include "gameplay/NewPropParent.h"

class NewBall;

class NewDoubleLife : public NewPropParent {
  ENGINE_TYPE_NAME("NewDoubleLife")
 public:
  static NewDoubleLife* Create();
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void DoubleLifeHit(NewBall* ball);
};
