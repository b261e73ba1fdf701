/*
 * Builds and runs a prop that catches a ball and shoots it out in the direction its rotor has at
 * that moment. The trigger sits on the root and the turning picture on a child, so the animation
 * never moves the root.
 */
#include "pieces/RotateShooter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBall.h"
#include "pieces/PropTemplates.h"

namespace pieces {

engine::SceneObject* BuildRotateShooter(engine::SceneObject* root, RotateShooter* shooter, const std::string& picture,
                                        bool clockwise) {
  engine::SceneObject* rotor = engine::SceneObject::Create("Rotor", &root->transform());
  AddPropPicture(&rotor->transform(), "Face", picture, {NewParent::kCellSize, NewParent::kCellSize});
  shooter->mRotate = &rotor->transform();
  AddTurning(rotor, "", RotateShooter::kTurnSeconds, clockwise);
  AddRoundTrigger(root);
  return root;
}

// The flags come after the base Init so that it cannot overwrite them.
void RotateShooter::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  isFixed = true;
  canSpannable = true;
}

void RotateShooter::OnTriggerEnter2D(engine::Collider2D* other) {
  if (NewBall* ball = EnteringBall(other); ball && !IsDead()) RotateShoot(ball);
}

// The angle is brought to 0 to 360 first, then 90 is added because an unturned rotor points up. A
// rotor at -90 becomes 270 and gives 360, which is to the right.
float RotateShooter::ShootAngle() const {
  float z = mRotate ? std::fmod(mRotate->eulerAngles().z, 360.0f) : 0.0f;
  if (z < 0) z += 360.0f;
  return z + 90.0f;
}

void RotateShooter::RotateShoot(NewBall* ball) {
  if (Speaker::Instance) Speaker::Instance->PlayHitFaker();
  ball->ChangePosition(GetCenterWorldPosition());
  ball->RotateShoot(ShootAngle());
}

}  // namespace pieces
