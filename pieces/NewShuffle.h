#pragma once
// Turns every ball that passes by a random angle. Leaves the board at the turn end after its first
// use (cell code 10).
#include "gameplay/NewPropParent.h"

class NewBall;

class NewShuffle : public NewPropParent {
  ENGINE_TYPE_NAME("NewShuffle")
 public:
  static NewShuffle* Create();
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void ShuffleHit(NewBall* ball);
};
