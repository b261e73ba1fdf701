#pragma once
// The trigger area reached by the pieces of row 0: a prop that reaches it dies, a brick ends
// the level.
#include "engine/core/Component.h"

class UIDeadLineCheckLevel : public engine::Component {
  ENGINE_TYPE_NAME("UIDeadLineCheckLevel")
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
