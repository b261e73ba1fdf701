#pragma once
// The border under the launcher's line: a ball that reaches it ends its flight (or uses its
// second life).
#include "engine/core/Component.h"

class UIBottomBorderCheckLevel : public engine::Component {
  ENGINE_TYPE_NAME("UIBottomBorderCheckLevel")
 public:
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
