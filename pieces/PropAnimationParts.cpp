/*
 * Builds the pictures and motion shown while a prop acts, and runs the callback that applies it.
 * Rockets move by a clip whose event marks the end of the flight; tails move by tweens, with a
 * delayed call to their owner by method name. CallbackAnimation holds the pending callback and
 * gives it up on the first run, so a repeated event does nothing.
 */
#include "pieces/PropAnimationParts.h"

#include <cstdio>

#include "engine/core/Invoke.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "framework/audio/Speaker.h"
#include "pieces/PropTemplates.h"

namespace pieces {
namespace {

constexpr engine::Vec2 kTailSize{256, 40};
// From below the screen to above it.
constexpr engine::Vec3 kRocketFrom{0, -760, 0};
constexpr engine::Vec3 kRocketTo{0, 900, 0};
const engine::Color kTailTint{1, 0.85f, 0.3f, 1};

}  // namespace

engine::SpriteRenderer* AddAniPicture(engine::Transform* parent, const std::string& name, const std::string& picture,
                                      engine::Vec2 size, engine::Vec3 local) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  auto* sprite = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/Game/Effect/" + picture));
  SizePicture(sprite, size);
  // The sorting layer is what draws the picture over the pieces, whatever its parent.
  sprite->SetSortingLayerName(kAniSortingLayer);
  return sprite;
}

engine::Animation* AddFlightClip(engine::SceneObject* o, const std::string& path, std::vector<engine::Vec3> points,
                                 float seconds, std::vector<engine::AnimationEvent> events) {
  engine::AnimationTrack track;
  track.path = path;
  track.property = engine::AnimationTrack::Property::Position;
  for (size_t i = 0; i < points.size(); ++i) {
    engine::AnimationKey key;
    // Spreads the keys evenly: three points over 2 seconds get times 0, 1 and 2. A single point
    // gets time 0, which avoids dividing by zero.
    key.time = points.size() > 1 ? seconds * static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0;
    key.value = points[i];
    track.keys.push_back(key);
  }
  engine::AnimationClip clip{"Play", seconds, false, {}, std::move(events)};
  if (!track.keys.empty()) clip.tracks.push_back(track);
  auto* animation = o->AddComponent<engine::Animation>();
  animation->AddClip(clip);
  animation->playAutomatically = "Play";
  return animation;
}

void CallbackAnimation::RunCallback() {
  if (!afterAniCallback) return;
  // Taken out and cleared before the call, so a callback that leads back here finds nothing to
  // run, and the running callable does not depend on this object staying alive.
  auto run = std::move(afterAniCallback);
  afterAniCallback = nullptr;
  run();
}

void CallbackAnimation::RunCallbackAndDestroy() {
  // The callback may destroy this animation; the Ref tells afterwards whether there is still an
  // object to destroy.
  engine::Ref<CallbackAnimation> self(this);
  RunCallback();
  if (self) engine::Destroy(gameObject());
}

engine::SceneObject* RocketPicture(engine::Transform* parent, const std::string& picture, engine::Vec2 size, float seconds) {
  engine::SceneObject* rocket = AddAniPicture(parent, "Rocket", picture, size)->gameObject();
  // The empty path moves the rocket itself. The event time equals the clip length, so it comes
  // with the last key, at the top of the flight.
  AddFlightClip(rocket, "", {kRocketFrom, kRocketTo}, seconds, {{seconds, "PlayEndEven"}});
  return rocket;
}

engine::Component* StartRocketAnimation(engine::Component* ani) {
  // Null passes through without a sound, so the caller can still see that creation failed.
  if (!ani) return nullptr;
  ani->transform().SetLocalPosition({0, 0, 0});
  if (Speaker::Instance) Speaker::Instance->PlayRocket();
  return ani;
}

Tails AddTails(engine::Transform* parent) {
  Tails tails;
  for (bool right : {false, true}) {
    engine::SpriteRenderer* tail = AddAniPicture(parent, right ? "RightTail" : "LeftTail", "Tail", kTailSize);
    tail->SetColor(kTailTint);
    // The picture's narrow end points back at the start.
    tail->SetFlipX(!right);
    // Hidden here; SweepTails shows them once they are placed.
    tail->gameObject()->SetActive(false);
    (right ? tails.right : tails.left) = tail->gameObject();
  }
  return tails;
}

// The start is a world position, but the run is in the parent's space, to x = -720 and 720.
// DoCallbackEven is due after 0.1 seconds and arrived after 0.5, so the prop acts while the tails
// are still running. If either tail is missing, neither is called.
void SweepTails(engine::Component* owner, const Tails& tails, engine::Vec3 start, Callback<> arrived) {
  if (!tails.left || !tails.right) return;
  for (engine::SceneObject* tail : {tails.left, tails.right}) {
    tail->transform().SetPosition(start);
    tail->SetActive(true);
  }
  engine::Invoke(owner, "DoCallbackEven", kTailCallbackDelay);
  engine::DOLocalMoveX(tails.left->transform(), -kTailReach, kTailSeconds);
  // Both tweens last equally long, so one completion stands for the pair.
  engine::DOLocalMoveX(tails.right->transform(), kTailReach, kTailSeconds).OnComplete(std::move(arrived));
}

std::string VectorText(engine::Vec3 v) {
  char text[96];
  // snprintf cuts overlong text to 95 characters plus the terminator.
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

}  // namespace pieces
