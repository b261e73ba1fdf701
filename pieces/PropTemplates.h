#pragma once
// The usual prop template: a root on the prop layer with a kinematic body (so the dead line
// sees it as it steps down), the prop component, and pictures sized in board units.
//   PIECES_PROP_TEMPLATE(NewAddOneBall, pieces::BuildTriggerProp<NewAddOneBall>("NewAddOneBall", "AddOneBall"))
//   MEMBER_REGISTER_CODE(6, NewAddOneBall::Create)
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "gameplay/NewParent.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}
class NewBall;

namespace pieces {

// A pass-through prop's round trigger: inside the cell, a little smaller than its bubble.
inline constexpr float kTriggerRadius = 24.0f;
// Props draw over bricks and under balls.
inline constexpr int kPropSortingOrder = 5;

// Draws the picture `size` board units large. Pictures are drawn at 128 pixels a cell, so a
// nine-slice border keeps its size in pixels of the picture whatever the size.
void SizePicture(engine::SpriteRenderer* sprite, engine::Vec2 size);
// A picture "Textures/Game/Prop/<picture>" stretched to `size` board units, under `parent`.
engine::SpriteRenderer* AddPropPicture(engine::Transform* parent, const std::string& name, const std::string& picture,
                                       engine::Vec2 size, engine::Vec3 local = {});
// A root on the prop layer carrying a kinematic body.
engine::SceneObject* PropRoot(const std::string& name);
// A round trigger on the root.
void AddRoundTrigger(engine::SceneObject* root, float radius = kTriggerRadius);

// Keeps the object at `path` below `o` turning, one full turn every `seconds`.
void AddTurning(engine::SceneObject* o, const std::string& path, float seconds, bool clockwise);

// The ball an entering collider belongs to, when it is a ball in flight (ball layer); else none.
NewBall* EnteringBall(engine::Collider2D* other);

// A pass-through prop: round trigger and one cell-sized picture.
template <class T>
engine::SceneObject* BuildTriggerProp(const std::string& name, const std::string& picture) {
  engine::SceneObject* root = PropRoot(name);
  AddPropPicture(&root->transform(), "Face", picture, {NewParent::kCellSize, NewParent::kCellSize});
  AddRoundTrigger(root);
  root->AddComponent<T>();
  return root;
}

// The factory's create operation for a prop made from "Game/Prop/<name>".
template <class T>
T* CreateProp(const std::string& name) {
  return engine::Instantiate<T>("Game/Prop/" + name);
}

}  // namespace pieces

// Registers "Game/Prop/<Class>" built by the expression and defines Class::Create from it.
#define PIECES_PROP_TEMPLATE(Class, ...)                                                          \
  ENGINE_REGISTER_TEMPLATE("Game/Prop/" #Class, []() -> ::engine::SceneObject* { return __VA_ARGS__; }) \
  Class* Class::Create() { return ::pieces::CreateProp<Class>(#Class); }
