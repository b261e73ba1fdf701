/*
 * Builds the rising arrow and registers it to play before the move-up prop. The arrow's clip ends
 * with an event that goes through AnimationMoveUpEven to Delete, which runs the callback and
 * destroys the whole animation.
 */
#include "pieces/AnimationMoveUp.h"

#include "engine/core/Invoke.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/AnimationMoveUpEven.h"

ENGINE_REGISTER_OPERATION(AnimationMoveUp, SetEndEven)

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationMoveUp";
constexpr float kRiseSeconds = 0.9f;
// The arrow's clip lasts 0.9 + 0.05 = 0.95 s, so the root's own event at 0.9 s comes before the
// Delete that destroys the root.
constexpr float kEndGap = 0.05f;
constexpr engine::Vec2 kArrowSize{160, 160};

engine::SceneObject* BuildAnimationMoveUp() {
  engine::SceneObject* root = engine::SceneObject::Create("AnimationMoveUp");
  auto* ani = root->AddComponent<AnimationMoveUp>();
  engine::SceneObject* arrow = pieces::AddAniPicture(&root->transform(), "Arrow", "MoveUp", kArrowSize)->gameObject();
  arrow->AddComponent<AnimationMoveUpEven>()->animationMoveUp = ani;
  // The root's clip has no path points; it only carries the SetEndEven event.
  pieces::AddFlightClip(root, "", {}, kRiseSeconds, {{kRiseSeconds, "SetEndEven"}});
  // The arrow ends a moment after the clip marks its end.
  pieces::AddFlightClip(arrow, "", {{0, -300, 0}, {0, 300, 0}}, kRiseSeconds + kEndGap, {{kRiseSeconds + kEndGap, "Delete"}});
  return root;
}

// The constant is never read. Its initialiser matters, as it hooks the animation to the screen at
// start-up.
[[maybe_unused]] const bool kScreenPlaysIt = pieces::PlayBeforeScreenProp<AnimationMoveUp>(UIGameLevel::playMoveUp);

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationMoveUp);

AnimationMoveUp* AnimationMoveUp::Create(engine::Transform* parent, Callback<> cb) {
  AnimationMoveUp* ani = pieces::CreateCallbackAnimation<AnimationMoveUp>(kTemplate, parent, std::move(cb));
  // This is the world position, so the arrow's path is centred on the world origin wherever the
  // parent stands.
  if (ani) ani->transform().SetPosition({0, 0, 0});
  return ani;
}
