#pragma once
// The turning art of black holes and portals, scaled to the board on top of the piece's own
// scale (their pictures are drawn for the widest cells).
#include <string>

namespace engine {
class SceneObject;
class Transform;
}

namespace pieces {

// One cell of turning picture under the root; returns the transform to scale.
engine::Transform* AddSpinningArt(engine::SceneObject* root, const std::string& name, const std::string& picture,
                                  bool clockwise);
// Local scale (1, 1, 1) x the board scale; none is fine.
void ScaleArtToBoard(engine::Transform* art);

}  // namespace pieces
