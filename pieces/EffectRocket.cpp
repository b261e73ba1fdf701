/*
 * Supplies the rocket's picture template and its landing; the flight itself, and the check that
 * the target still lives, come from the FlightEffect base, which then calls Arrive.
 */
#include "pieces/EffectRocket.h"

#include "engine/core/Templates.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectParts.h"
#include "pieces/EffectRocketBoom.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectRocket";

engine::SceneObject* BuildEffectRocket() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectRocket");
  pieces::AddPicture(root, "Art", "Textures/Game/Effect/Rocket", {34, 68}, "Ef2");
  root->AddComponent<EffectRocket>();
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectRocket);

EffectRocket* EffectRocket::Create(engine::Transform* parent) {
  return pieces::CreateUnder<EffectRocket>(kTemplate, parent);
}

void EffectRocket::Arrive(NewBrickParent* target) {
  if (Speaker::Instance) Speaker::Instance->PlayRocketCrush();
  // The blast hangs under the board's brick parent, not under the target being hit. A target
  // without a board gets the sound only.
  if (UIBoardLevel* board = target->Board()) EffectRocketBoom::Create(board->mBrickParent, target->GetCenterWorldPosition());
}
