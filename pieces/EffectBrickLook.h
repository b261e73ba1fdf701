#pragma once
// The looks of the special bricks on top of the usual brick template: a mark picture between
// the face and the number (a bomb, laser arrows, iron plates, a bolt), or a face of a fixed
// colour that the hit points never tint.
//   BuildMarkedBrick<NewBrickBomb>("NewBrickBomb", "Textures/Game/Brick/Bomb", /*wholeFace=*/true);
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "pieces/BrickTemplates.h"

namespace pieces {

// A picture over the face and under the number, `share` of the face's size.
engine::SpriteRenderer* AddMark(engine::SceneObject* root, NewBrickParent* brick, const std::string& picture,
                                float share, const std::string& name = "Mark");

// A mark drawn over the whole face (wholeFace) also gives the face its outline, so no tinted
// corner shows around it; a small mark (a corner sign) sits on the usual tinted face.
template <class T>
engine::SceneObject* BuildMarkedBrick(const std::string& name, const std::string& mark, bool wholeFace) {
  engine::SceneObject* root = wholeFace ? BuildBrick<T>(name, 1, 1, mark) : BuildBrick<T>(name, 1, 1);
  AddMark(root, root->GetComponent<T>(), mark, 1.0f);
  return root;
}

// The number alone: the face keeps its template colour (rocket, ice and the big bombs).
void ShowHitPointsOnly(NewBrickParent* brick);

}  // namespace pieces
