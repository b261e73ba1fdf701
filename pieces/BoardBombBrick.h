#pragma once
// The big (2 x 2) and giant (3 x 3) bomb bricks: their death blows up every brick on the board.
// They never carry ice and show their number on a face of their own colour. A laser or around
// ball strikes the cell it touches, found from the angle of the contact around the centre.
#include <array>

#include "pieces/ShapeBrick.h"
#include "pieces/EffectBrickLook.h"

namespace pieces {

// Row and column offset of the struck cell of a 3 x 3 block; the centre cell is never struck.
int BlockRowOffset(float angle);
int BlockColumnOffset(float angle);

// 3 x 3 cells with the struck-cell selections and one effect copy per outer cell.
class BlockBrick : public ShapeBrickBase {
 public:
  static constexpr int kSide = 3;
  std::array<engine::Ref<engine::SceneObject>, kSide * kSide> mAroundCopies;

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  engine::Vec3 GetBottomWorldPosition() override;
  std::vector<NewBrickParent*> GetColumnLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetRowLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetCrossLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetAroundHitBricks(const engine::Collision2D* coll) override;
  void ShowColumnLaser() override { ShowColumnOver(diffColumn); }
  void ShowRowLaser() override { ShowRowOver(diffRow); }
  void ShowAroundHit() override;

 private:
  void Strike(const engine::Collision2D* coll);
};

template <class Shape>
class BoardBombBrick : public Shape {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    Shape::Init(parent, gridrow, gridcolumn, rank);
    this->brickType = Define::bigBoom;
  }
  void UpdateTextFace() override;
  void CreateIceBarrier(int, bool) override {}
  void PlayEffect() override;
};

// The explosion over the whole board.
void BlowUpBoard(NewBrickParent* source);

template <class Shape>
void BoardBombBrick<Shape>::UpdateTextFace() {
  ShowHitPointsOnly(this);
}

template <class Shape>
void BoardBombBrick<Shape>::PlayEffect() {
  BlowUpBoard(this);
}

}  // namespace pieces
