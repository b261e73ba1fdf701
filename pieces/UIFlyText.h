#pragma once
// The floating score of a broken brick: "+" and the score, rising and fading; it destroys
// itself 0.8 s after it was shown.
//   UIFlyText::Create(canvas)->ShowFlyText(position, "30");
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class UIFlyText : public engine::Component {
  ENGINE_TYPE_NAME("UIFlyText")
 public:
  engine::Text* mText = nullptr;

  static UIFlyText* Create(engine::Transform* parent);
  void ShowFlyText(engine::Vec3 position, const std::string& text);
};
