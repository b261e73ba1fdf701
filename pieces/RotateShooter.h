#pragma once
// The rotating shooters: a rotor turns all the time, and every ball that passes is put at the
// shooter's centre and shot out along the rotor's upward axis at the game's ball speed. Fixed
// and passable; they stay until the board is cleared.
#include <string>

#include "gameplay/NewPropParent.h"

class NewBall;

namespace pieces {

class RotateShooter : public NewPropParent {
 public:
  // A full turn of the rotor.
  static constexpr float kTurnSeconds = 3.0f;

  engine::Transform* mRotate = nullptr;

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void RotateShoot(NewBall* ball);
  // The direction a ball leaves in, degrees counter-clockwise from the right.
  float ShootAngle() const;
};

// A shooter template whose rotor turns clockwise or counter-clockwise.
engine::SceneObject* BuildRotateShooter(engine::SceneObject* root, RotateShooter* shooter, const std::string& picture,
                                        bool clockwise);

}  // namespace pieces
