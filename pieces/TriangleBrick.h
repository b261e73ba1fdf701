#pragma once
// Numbered bricks shaped as right triangles, in one cell or over half of a 2 x 2 box. The
// collider is the triangle itself, so a ball bounces off the slanted side as the physics says.
// Kinds by the corner of the right angle: 1 lower right, 2 upper right, 3 upper left, 4 lower
// left. A big triangle strikes its cells as the 2 x 2 square does; the cell its slanted side
// cuts away is free for other pieces (kinds 1 and 4) or held all the same (kinds 2 and 3).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "gameplay/IceBarrier.h"
#include "pieces/BrickTemplates.h"
#include "pieces/ShapeBrick.h"

namespace pieces {

// The triangle's corners around the anchor cell's centre, counter-clockwise, for a box of
// `cells` x `cells`.
std::vector<engine::Vec2> TriangleOutline(int kind, int cells);

// The template: the triangle face and collider, the number at the triangle's centroid.
engine::SceneObject* FinishTriangleTemplate(engine::SceneObject* root, NewBrickParent* brick, int kind, int cells);

template <class T, int Kind, int Cells>
engine::SceneObject* BuildTriangleBrick(const std::string& name) {
  engine::SceneObject* root =
      BuildBrick<T>(name, Cells, Cells, "Textures/Game/Brick/Triangle" + std::to_string(Kind), TriangleOutline(Kind, Cells));
  return FinishTriangleTemplate(root, root->GetComponent<T>(), Kind, Cells);
}

template <int Kind>
class TriangleBrick : public NewBrickParent {
 public:
  void CreateIceBarrier(int icestate, bool isInit) override {
    MakeIceOverlay(icestate, 1, IceBarrier::kTriangleFirst + Kind - 1, isInit);
  }
};

template <int Kind>
class TriangleBigBrick : public SquareBrick {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    mLengthX = 2;
    mLengthY = 2;
    // Kind 1 leaves the upper left cell free, kind 4 the upper right one.
    mGridPoints.emplace_back(mGridRow, mGridColumn + 1);
    if (Kind != 1) mGridPoints.emplace_back(mGridRow + 1, mGridColumn);
    if (Kind != 4) mGridPoints.emplace_back(mGridRow + 1, mGridColumn + 1);
    brickType = Define::big;
  }
  void CreateIceBarrier(int icestate, bool isInit) override {
    MakeIceOverlay(icestate, 2, IceBarrier::kTriangleFirst + Kind - 1, isInit);
  }
};

}  // namespace pieces
