#pragma once
// Shared parts of the prop and gift animations over the board: pictures drawn over the
// pieces, clips that fly an object with events at set moments, the animation that runs its
// callback at one moment, and the two tails that sweep the lowest row.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/core/Callback.h"
#include "gameplay/UIGameLevel.h"

namespace engine {
class SpriteRenderer;
}

namespace pieces {

// Makes T the in-game screen's animation before one of its props, played in the screen's
// animation layer; when the animation cannot be made the prop acts at once.
template <class T>
bool PlayBeforeScreenProp(std::function<void(UIGameLevel*, Callback<>)>& hook) {
  hook = [](UIGameLevel* level, Callback<> cb) {
    engine::Transform* parent = level->aniTransform ? level->aniTransform : &level->transform();
    if (!T::Create(parent, cb) && cb) cb();
  };
  return true;
}

inline constexpr const char* kAniSortingLayer = "Ef2";
// The tails run this far out from the row's middle, each way, in this time.
inline constexpr float kTailReach = 720.0f;
inline constexpr float kTailSeconds = 0.5f;
// The prop acts this long after the tails appear.
inline constexpr float kTailCallbackDelay = 0.1f;

// A picture from "Textures/Game/Effect/<picture>" at `size` under parent, over the board.
engine::SpriteRenderer* AddAniPicture(engine::Transform* parent, const std::string& name, const std::string& picture,
                                      engine::Vec2 size, engine::Vec3 local = {});
// A clip on `o` moving the object at `path` (or `o` itself for "") along the points, evenly in
// time over `seconds` (no points: events only), with the events; played when the object starts.
engine::Animation* AddFlightClip(engine::SceneObject* o, const std::string& path, std::vector<engine::Vec3> points,
                                 float seconds, std::vector<engine::AnimationEvent> events);

// An animation that applies a prop at one moment of its clip.
class CallbackAnimation : public engine::Component {
 public:
  Callback<> afterAniCallback;

 protected:
  // Runs the callback once, when set.
  void RunCallback();
  // The same, then the animation goes.
  void RunCallbackAndDestroy();
};

// Makes the template under parent at local scale 1 and stores the callback.
template <class T>
T* CreateCallbackAnimation(const std::string& path, engine::Transform* parent, Callback<> cb) {
  T* ani = engine::Instantiate<T>(path, parent);
  if (!ani) return nullptr;
  ani->transform().SetLocalScale({1, 1, 1});
  ani->afterAniCallback = std::move(cb);
  return ani;
}

// A rocket that flies up across the screen; the receiver on the rocket forwards the clip's end
// event ("PlayEndEven") to the animation.
template <class T, class Even>
engine::SceneObject* BuildRocketAnimation(const std::string& name, T* Even::*receiverField, const std::string& picture,
                                          engine::Vec2 size, float seconds);
// Created at the parent's origin with the rocket's sound.
engine::Component* StartRocketAnimation(engine::Component* ani);

// The two tails of a row sweep, hidden until the sweep.
struct Tails {
  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;
};
Tails AddTails(engine::Transform* parent);
// Puts both tails at `start`, shows them, calls the owner's "DoCallbackEven" a moment later and
// runs them out to both sides; `arrived` runs when the right one is there.
void SweepTails(engine::Component* owner, const Tails& tails, engine::Vec3 start, Callback<> arrived);

engine::SceneObject* RocketPicture(engine::Transform* parent, const std::string& picture, engine::Vec2 size, float seconds);

template <class T, class Even>
engine::SceneObject* BuildRocketAnimation(const std::string& name, T* Even::*receiverField, const std::string& picture,
                                          engine::Vec2 size, float seconds) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  T* ani = root->AddComponent<T>();
  engine::SceneObject* rocket = RocketPicture(&root->transform(), picture, size, seconds);
  rocket->AddComponent<Even>()->*receiverField = ani;
  return root;
}

// "(x, y, z)" with two decimals.
std::string VectorText(engine::Vec3 v);

}  // namespace pieces
