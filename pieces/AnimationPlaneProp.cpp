/*
 * Builds the plane, its lightning line and the two tails, and registers the whole to play before
 * the plane prop. The steps form a chain: the plane's clip event starts the line through
 * AnimationPlanePropEven, the line calls ShowTail after its last frame, and the end of the sweep
 * deletes the animation. ShowTail takes its starting point from the line, so the line must have
 * played first.
 */
#include "pieces/AnimationPlaneProp.h"

#include <string>

#include "engine/core/Invoke.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/AnimationPlanePropEven.h"
#include "pieces/AnimationPlanePropLine.h"

ENGINE_REGISTER_OPERATION(AnimationPlaneProp, DoCallbackEven)

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationPlaneProp";
constexpr int kLightningFrames = 4;
constexpr float kFlightSeconds = 1.6f;
// The plane strikes as it passes the middle.
constexpr float kStrikeAt = 0.7f;
constexpr float kFlightHeight = 420.0f;
constexpr float kFlightReach = 520.0f;
constexpr engine::Vec2 kPlaneSize{192, 96};
// Interface units; the line is drawn in world space.
constexpr float kLineWidth = 40.0f;

engine::SceneObject* BuildAnimationPlaneProp() {
  engine::SceneObject* root = engine::SceneObject::Create("AnimationPlaneProp");
  auto* ani = root->AddComponent<AnimationPlaneProp>();
  ani->mPlane = pieces::AddAniPicture(&root->transform(), "Plane", "Plane", kPlaneSize)->gameObject();
  const pieces::Tails tails = pieces::AddTails(&root->transform());
  ani->mLeftTail = tails.left;
  ani->mRightTail = tails.right;
  engine::SceneObject* line = engine::SceneObject::Create("Line", &root->transform());
  auto* drawer = line->AddComponent<engine::LineRenderer>();
  drawer->SetWidth(kLineWidth / UIBoardLevel::kBoardUnitsPerWorldUnit);
  drawer->SetSortingLayerName(pieces::kAniSortingLayer);
  auto* lightning = line->AddComponent<AnimationPlanePropLine>();
  // Loads Lightning0 to Lightning3 in playing order. A picture that fails to load is skipped,
  // which shortens the strike by one frame.
  for (int f = 0; f < kLightningFrames; ++f)
    if (engine::SpritePtr frame = engine::Sprite::Load("Textures/Game/Effect/Lightning" + std::to_string(f)))
      lightning->lightningTextures.push_back(frame->texture());
  // The two point at each other: the line needs the plane's position and calls ShowTail, and
  // ShowTail reads the line's end point.
  lightning->aniParent = ani;
  ani->animationPlanePropLine = lightning;
  // Placed on the plane because the clip that sends PlayLineEffect runs there, 1.6 * 0.7 = 1.12 s
  // into the flight.
  ani->mPlane->AddComponent<AnimationPlanePropEven>()->animationPlatePropLine = lightning;
  pieces::AddFlightClip(ani->mPlane, "", {{-kFlightReach, kFlightHeight, 0}, {kFlightReach, kFlightHeight, 0}}, kFlightSeconds,
                        {{kFlightSeconds * kStrikeAt, "PlayLineEffect"}});
  return root;
}

// Run for its effect at start-up, which hooks the animation to the screen; the value itself is not
// used.
[[maybe_unused]] const bool kScreenPlaysIt = pieces::PlayBeforeScreenProp<AnimationPlaneProp>(UIGameLevel::playPlaneProp);

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationPlaneProp);

AnimationPlaneProp* AnimationPlaneProp::Create(engine::Transform* parent, Callback<> cb) {
  AnimationPlaneProp* ani = pieces::CreateCallbackAnimation<AnimationPlaneProp>(kTemplate, parent, std::move(cb));
  if (ani) ani->transform().SetLocalPosition({0, 0, 0});
  return ani;
}

void AnimationPlaneProp::ShowTail() {
  // Play writes endPostion, the lowest row's centre plus the line's offset, so the tails start
  // exactly where the lightning struck.
  const engine::Vec3 start = animationPlanePropLine ? animationPlanePropLine->endPostion : engine::Vec3{0, 0, 0};
  // The sweep's end handler checks this handle, so it does nothing if the animation has gone by
  // then.
  engine::Ref<AnimationPlaneProp> self(this);
  pieces::SweepTails(this, {mLeftTail, mRightTail}, start, [self] {
    if (self) self->Delete();
  });
}

void AnimationPlaneProp::Delete() { engine::Destroy(gameObject()); }
