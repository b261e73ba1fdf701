#pragma once
// The trigger area reached by the pieces of row 0: a prop that reaches it dies, a brick ends
// the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIDeadLineCheckLevel : public engine::Component {
  ENGINE_TYPE_NAME("UIDeadLineCheckLevel")
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  // Each brick is reported once: a growing or moving collider may enter again.
  std::vector<engine::Ref<engine::Component>> reported_;
};
