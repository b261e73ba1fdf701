#pragma once
// The portal exit (cell code 57): balls sent by a portal entry come out here; a ball that
// enters it on its own passes, so a ball is never sent back. Fixed and passable.
#include "gameplay/NewPropParent.h"

class NewBall;

class NewBlackholeCrossExit : public NewPropParent {
  ENGINE_TYPE_NAME("NewBlackholeCrossExit")
 public:
  engine::Transform* transformScale1 = nullptr;
  engine::Transform* transformScale2 = nullptr;

  static NewBlackholeCrossExit* Create();
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void OnTriggerEnter2D(engine::Collider2D*) override {}
  void BallExit(NewBall* ball);
};
