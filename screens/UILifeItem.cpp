/*
 * Flies an icon from one point to another in a jump while scaling it, then reports back and hides
 * it. Each flight resets position and scale first, so one item can be used repeatedly.
 */
#include "screens/UILifeItem.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void UILifeItem::Awake() { random.seed(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30))); }

void UILifeItem::SetRewardIcon(const engine::SpritePtr& sprite) {
  if (engine::Image* image = rewardImage.Get()) image->SetSprite(sprite);
}

void UILifeItem::StartReduceLifeAnim(engine::Vec2 startPos, engine::Vec2 endPos, float duration,
                                     std::function<void()> completeCallback) {
  engine::Transform& t = transform();
  t.SetLocalPosition({startPos.x, startPos.y, 0});
  t.SetLocalScale({1, 1, 1});
  gameObject()->SetActive(true);
  engine::DOScale(t, kEndScale, duration).SetLink(this);
  engine::Ref<UILifeItem> self(this);
  engine::DOLocalJump(t, {endPos.x, endPos.y, 0}, GetJumpY(startPos), 1, duration)
      .SetLink(this)
      .OnComplete([self, cb = std::move(completeCallback)] {
        if (cb) cb();
        if (self) self->gameObject()->SetActive(false);
      });
}

float UILifeItem::GetJumpY(engine::Vec2 pos) {
  // Both bounds are inclusive, so the draw is 0 to kJumpSpread - 1, and kJumpSpread must be at
  // least 1.
  std::uniform_int_distribution<int> r(0, kJumpSpread - 1);
  return pos.y - static_cast<float>(kJumpBase + r(random));
}
