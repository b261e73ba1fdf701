/*
 * Builds the rocket for the rocket prop from the same shared parts as the big one, with its own
 * picture, size and a 1.2 s flight. It is hooked to the screen, not to the board.
 */
#include "pieces/AnimationRocketProp.h"

#include "pieces/AnimationRocketPropEven.h"

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationRocketProp";
constexpr float kFlightSeconds = 1.2f;

engine::SceneObject* BuildAnimationRocketProp() {
  return pieces::BuildRocketAnimation("AnimationRocketProp", &AnimationRocketPropEven::animationPlateProp, "RocketProp", {96, 192}, kFlightSeconds);
}

// The initialiser does the hooking at start-up; nothing reads the constant.
[[maybe_unused]] const bool kScreenPlaysIt = pieces::PlayBeforeScreenProp<AnimationRocketProp>(UIGameLevel::playRocketProp);

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationRocketProp);

// A null result from the cast stays null, so callers can test it.
AnimationRocketProp* AnimationRocketProp::Create(engine::Transform* parent, Callback<> cb) {
  return static_cast<AnimationRocketProp*>(
      pieces::StartRocketAnimation(pieces::CreateCallbackAnimation<AnimationRocketProp>(kTemplate, parent, std::move(cb))));
}
