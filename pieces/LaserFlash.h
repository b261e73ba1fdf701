#pragma once
// The beam a brick flashes over its row or its column when a laser ball strikes it: a picture
// as long as the board, scaled open and shut by the template's tween.
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"

namespace pieces {

// Adds the beam under `root`; returns its tween (plays from a flat beam to full and back).
engine::TweenComponent* BuildLaserBeam(engine::SceneObject* root, bool row);
// The beam flat across its width: (1, 0, 1) for a row, (0, 1, 1) for a column.
void FlattenBeam(engine::TweenComponent* anim, bool row);

}  // namespace pieces
