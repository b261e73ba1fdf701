#pragma once
// Props balls simply bounce off: iron blocks and rotating obstacles. They are fixed, take no
// damage and never leave the board through play; their solid shapes come from the template and
// the physics does the rest. In code they add only their size, their cells and whether falling
// pieces pass over them.
//   class NewIron22 : public pieces::IronBlock<2, 2> { ... };
//   class NewLineClockwise : public pieces::RotatingObstacle<2> { ... };
#include <string>

#include "gameplay/NewPropParent.h"

namespace pieces {

// Holds the cells of a width x height block after the anchor: upwards, to the right, or row by
// row from the bottom.
void HoldBlockCells(NewParent* piece, int width, int height);

template <int Width, int Height, bool Passable = true>
class IronBlock : public NewPropParent {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewPropParent::Init(parent, gridrow, gridcolumn, rank);
    HoldBlockCells(this, Width, Height);
    isFixed = true;
    canSpannable = Passable;
  }
};

// Size is 2 (a 2 x 2 obstacle) or 1.
template <int Size>
class RotatingObstacle : public NewPropParent {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewPropParent::Init(parent, gridrow, gridcolumn, rank);
    HoldBlockCells(this, Size, Size);
    isFixed = true;
    canSpannable = true;
  }
};

// An obstacle's root: on the prop layer, without a body. Static shapes are what the dead line
// never sees, so an iron line laid in the bottom row stays until the board takes it off.
engine::SceneObject* ObstacleRoot(const std::string& name);
// Iron: one solid box over the block, and the plate picture.
engine::SceneObject* BuildIronBlock(engine::SceneObject* root, int width, int height, const std::string& picture);

enum class RotorKind { Windmill, Line, Triangle };
// Turning speeds, degrees a second: the small ones turn faster.
inline constexpr float kBigRotorDegrees = 60.0f;
inline constexpr float kSmallRotorDegrees = 90.0f;
// A rotor turning about the middle of its size x size cells: a kinematic body whose blades are
// solid, so a ball meets the turning surface.
engine::SceneObject* BuildRotatingObstacle(engine::SceneObject* root, RotorKind kind, int size, bool clockwise);

}  // namespace pieces
