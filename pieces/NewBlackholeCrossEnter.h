#pragma once
// The portal entry (cell code 56): every ball that enters comes out at the portal exit with
// its velocity kept. The exit is looked up on first use (the gift's pair takes its own exit);
// with none there the entry does nothing for the rest of its life, and an exit that is gone is
// looked up again. Fixed and passable.
#include "engine/core/Ref.h"
#include "gameplay/NewPropParent.h"

class NewBall;
class NewBlackholeCrossExit;

class NewBlackholeCrossEnter : public NewPropParent {
  ENGINE_TYPE_NAME("NewBlackholeCrossEnter")
 public:
  engine::Transform* transformScale1 = nullptr;
  engine::Transform* transformScale2 = nullptr;
  engine::Ref<NewBlackholeCrossExit> blackholdExit;
  bool hasCheckBlackholdExit = false;

  static NewBlackholeCrossEnter* Create();
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  NewBlackholeCrossExit* FindExit() const;
  bool hadExit_ = false;
};
