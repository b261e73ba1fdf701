/*
 * Builds a turning picture one cell in size and fits it to the board's scale.
 */
#include "pieces/PortalArt.h"

#include "engine/core/SceneObject.h"
#include "gameplay/NewParent.h"
#include "pieces/PropTemplates.h"

namespace pieces {
namespace {

constexpr float kSpinSeconds = 2.0f;

}  // namespace

engine::Transform* AddSpinningArt(engine::SceneObject* root, const std::string& name, const std::string& picture,
                                  bool clockwise) {
  // Two levels on purpose: the outer object is returned for scaling, while the turning is set up
  // for the inner "Picture".
  engine::SceneObject* art = engine::SceneObject::Create(name, &root->transform());
  AddPropPicture(&art->transform(), "Picture", picture, {NewParent::kCellSize, NewParent::kCellSize});
  AddTurning(art, "Picture", kSpinSeconds, clockwise);
  return &art->transform();
}

void ScaleArtToBoard(engine::Transform* art) {
  if (!art) return;
  const float s = NewParent::BoardScale();
  // Sets the scale outright, so repeated calls do not add up.
  art->SetLocalScale({s, s, s});
}

}  // namespace pieces
