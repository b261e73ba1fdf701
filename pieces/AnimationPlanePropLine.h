#pragma once
// The plane's lightning line from the plane down to the lowest brick row, drawn frame by
// frame; after the last frame the plane's tails sweep the row and the line hides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class LineRenderer;
}
class AnimationPlaneProp;

class AnimationPlanePropLine : public engine::Component {
  ENGINE_TYPE_NAME("AnimationPlanePropLine")
 public:
  std::vector<engine::TexturePtr> lightningTextures;
  float frameGap = 0.05f;
  float xOffset = 0;
  float yOffset = 0;
  AnimationPlaneProp* aniParent = nullptr;
  engine::Vec3 endPostion;
  engine::Vec3 startPosition;
  engine::LineRenderer* lineRender = nullptr;
  std::vector<engine::Vec3> linePosList;

  void Awake() override;
  // At the plane clip's line event.
  void Play();

 private:
  engine::Sequence AsyncLightning();
};
