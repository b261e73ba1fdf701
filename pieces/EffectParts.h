#pragma once
// Small builders the effect templates share: a picture child and a one-shot particle burst.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace pieces {

engine::SpriteRenderer* AddPicture(engine::SceneObject* parent, const std::string& name, const std::string& picture,
                                   engine::Vec2 size, const std::string& sortingLayer = "Ef1");

// A burst of `count` particles of `picture` thrown out at once, living about `lifetime` seconds.
engine::ParticleSystem* AddBurst(engine::SceneObject* parent, const std::string& picture, int count, float speed,
                                 float size, float lifetime, engine::Color colour, bool playOnAwake);

// Local scale (1, 1, 1) times the board scale (1 without a controller).
void ScaleToBoard(engine::Transform& t);

// The effect's component from a new instance of its template under `parent`, at the parent's
// origin with scale 1; none when the template is missing.
template <class T>
T* CreateUnder(std::string_view path, engine::Transform* parent) {
  T* e = engine::Instantiate<T>(path, parent);
  if (!e) return nullptr;
  e->transform().SetLocalPosition({0, 0, 0});
  e->transform().SetLocalScale({1, 1, 1});
  return e;
}

}  // namespace pieces
