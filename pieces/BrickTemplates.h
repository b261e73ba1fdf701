#pragma once
// The usual brick template: a kinematic body on the brick layer with one box collider over the
// whole shape, the face picture and the hit-point number at the shape's centre, a centre marker
// (and a bottom marker on the lower row), and the scale and colour animations.
//   static SceneObject* BuildNewBrick1() { return BuildBrick<NewBrick1>("NewBrick1", 1, 1); }
//   ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick1", BuildNewBrick1);
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenComponent.h"
#include "gameplay/NewBrickParent.h"

namespace pieces {

// Fills the brick's fields from a new template tree of width x height cells. With an outline
// (local points, anchor cell centred on the origin) the collider is that polygon instead of the
// whole box.
void BuildBrickParts(engine::SceneObject* root, NewBrickParent* brick, int width, int height, const std::string& face,
                     const std::vector<engine::Vec2>& outline = {});

template <class T>
engine::SceneObject* BuildBrick(const std::string& name, int width, int height,
                                const std::string& face = "Textures/Game/Brick/Square",
                                const std::vector<engine::Vec2>& outline = {}) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  BuildBrickParts(root, root->AddComponent<T>(), width, height, face, outline);
  return root;
}

// The factory's create operation: the template's brick with its animations restarted.
template <class T>
T* CreateBrick(const std::string& name) {
  T* brick = engine::Instantiate<T>("Game/Brick/" + name);
  if (!brick) return nullptr;
  if (brick->mScaleAnim) brick->mScaleAnim->DORestart();
  if (brick->mColorAnim) brick->mColorAnim->DORestart();
  return brick;
}

}  // namespace pieces
