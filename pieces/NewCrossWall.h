#pragma once
// The one-way wall the in-level gift lays across the board: a ball rising through it jumps up
// to the exit's height at the same x; a ball coming down or sideways passes. Not a board piece:
// the board adds it and removes it at the next turn end.
//   NewCrossWall* wall = NewCrossWall::Create(&board->transform());  ...  wall->Delete();
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Collider2D;
}

class NewCrossWall : public engine::Component {
  ENGINE_TYPE_NAME("NewCrossWall")
 public:
  static constexpr float kBoardY = -308.0f;
  // The exit marker above the wall.
  static constexpr float kExitHeight = 3 * 65.0f;

  engine::SceneObject* mEnter = nullptr;
  engine::SceneObject* mExit = nullptr;

  static NewCrossWall* Create(engine::Transform* parent);
  void Delete();
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
