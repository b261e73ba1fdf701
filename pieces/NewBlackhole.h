#pragma once
// The black hole (cell code 55): every ball that enters is taken out of play and counts as
// returned. Fixed and passable; leaves the board at the turn end after its first use.
#include "gameplay/NewPropParent.h"

class NewBlackhole : public NewPropParent {
  ENGINE_TYPE_NAME("NewBlackhole")
 public:
  engine::Transform* transformScale = nullptr;

  static NewBlackhole* Create();
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
