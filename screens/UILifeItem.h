#pragma once
// The life icon that flies from the level map's lives to the start dialog's play button: it
// shrinks to half while it jumps there, then hides.
//   item->StartReduceLifeAnim(from, to, 0.8f, onLanded);
#include <functional>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class UILifeItem : public engine::Component {
  ENGINE_TYPE_NAME("UILifeItem")
 public:
  static constexpr float kEndScale = 0.5f;
  static constexpr int kJumpBase = 50;
  static constexpr int kJumpSpread = 50;

  engine::Ref<engine::Image> rewardImage;
  // Its own generator, seeded from the game's when the item is made.
  std::mt19937 random;

  void Awake() override;
  void SetRewardIcon(const engine::SpritePtr& sprite);
  void StartReduceLifeAnim(engine::Vec2 startPos, engine::Vec2 endPos, float duration, std::function<void()> completeCallback);
  // The jump height for a start at pos: pos.y - (50 + r), r from 0 to 49.
  float GetJumpY(engine::Vec2 pos);
};
