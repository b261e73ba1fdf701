#pragma once
// The template shared by the row and column beams over the board: a long, thin rectangle (the
// column beam turned upright) that opens from flat, then fades.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace pieces {

// Longer than the interface is wide or high, so the beam crosses the whole board.
inline constexpr float kUIBeamLength = 1600.0f;
inline constexpr float kUIBeamThickness = 56.0f;

// The beam's object tree; the caller adds its component.
engine::SceneObject* BuildUILaserBeamParts(const std::string& name, float turn);

template <class T>
engine::SceneObject* BuildUILaserBeam(const std::string& name, float turn) {
  engine::SceneObject* root = BuildUILaserBeamParts(name, turn);
  root->AddComponent<T>();
  return root;
}

// Under `parent`, flat (scale (1, 0, 1)) at the local origin.
template <class T>
T* CreateUILaserBeam(const std::string& name, engine::Transform* parent) {
  T* beam = engine::Instantiate<T>(name, parent);
  if (!beam) return nullptr;
  beam->transform().SetLocalScale({1, 0, 1});
  beam->transform().SetLocalPosition({0, 0, 0});
  return beam;
}

}  // namespace pieces
