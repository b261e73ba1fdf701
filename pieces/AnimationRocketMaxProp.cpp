/*
 * Builds the big rocket and gives the board a function that plays it before the clear-all gift.
 * The rocket's clip event reaches DoCallbackEven through AnimationRocketMaxPropEven.
 */
#include "pieces/AnimationRocketMaxProp.h"

#include "gameplay/UIBoardLevel.h"
#include "pieces/AnimationRocketMaxPropEven.h"

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationRocketMaxProp";
constexpr float kFlightSeconds = 1.3f;

engine::SceneObject* BuildAnimationRocketMaxProp() {
  // The member pointer tells the shared builder both the event component's type and its field for
  // the animation.
  return pieces::BuildRocketAnimation("AnimationRocketMaxProp", &AnimationRocketMaxPropEven::animationRocketMaxProp, "RocketBig", {128, 256}, kFlightSeconds);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationRocketMaxProp);

namespace {

// The board's clear-all gift plays this first.
[[maybe_unused]] const bool kBoardPlaysIt = [] {
  UIBoardLevel::playRocketMaxAnimation = [](UIBoardLevel* board, Callback<> cb) {
    // If no animation can be created, the callback runs at once so that the gift still takes
    // effect.
    if (!AnimationRocketMaxProp::Create(&board->transform(), cb) && cb) cb();
  };
  return true;
}();

}  // namespace

AnimationRocketMaxProp* AnimationRocketMaxProp::Create(engine::Transform* parent, Callback<> cb) {
  return static_cast<AnimationRocketMaxProp*>(
      pieces::StartRocketAnimation(pieces::CreateCallbackAnimation<AnimationRocketMaxProp>(kTemplate, parent, std::move(cb))));
}
