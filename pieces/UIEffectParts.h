#pragma once
// Shared parts of the interface effects drawn over the board: a picture filling its rectangle,
// the tweens their templates play, and the wait after which a one-shot effect destroys itself.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class SceneObject;
class Transform;
class Image;
class Graphic;
class TweenComponent;
class Component;
}

namespace pieces {

// One-shot interface effects live this long.
inline constexpr float kUIEffectSeconds = 0.8f;

// An interface object (rectangle of `size`, centred) under `parent`.
engine::SceneObject* UIObject(const std::string& name, engine::Transform* parent, engine::Vec2 size);
// An image stretched over its parent's rectangle.
engine::Image* FillImage(engine::Transform* parent, const std::string& name, const std::string& sprite,
                         engine::Color tint = {1, 1, 1, 1});
// A scale tween of the object, played when it starts.
engine::TweenComponent* GrowTween(engine::SceneObject* o, engine::Vec3 from, engine::Vec3 to, float seconds);
// A fade of the graphic to transparent after `delay`.
engine::TweenComponent* FadeOutTween(engine::SceneObject* o, engine::Graphic* graphic, float delay, float seconds);
// Waits `seconds` of game time, then runs `callback`: start it on the effect itself.
engine::Sequence DoWaitFor(float seconds, std::function<void()> callback);
// The effect destroys its object after the effect's lifetime.
void DestroyAfterLifetime(engine::Component* effect);

}  // namespace pieces
