// The markers on a brick that a rocket or an ice shot is flying to.
#include "engine/core/Templates.h"
#include "gameplay/NewParent.h"
#include "pieces/EffectParts.h"

namespace {

engine::SceneObject* BuildAim(const char* name, const char* picture) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  pieces::AddPicture(root, "Mark", picture, {NewParent::kCellSize, NewParent::kCellSize}, "Ef1");
  return root;
}

engine::SceneObject* BuildAimRocket() { return BuildAim("AimRocket", "Textures/Game/Base/AimRocket"); }
engine::SceneObject* BuildAimIce() { return BuildAim("AimIce", "Textures/Game/Base/AimIce"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Base/AimRocket", BuildAimRocket);
ENGINE_REGISTER_TEMPLATE("Game/Base/AimIce", BuildAimIce);
