#pragma once
// The rectangular bricks that span several cells: tall (1 x N), wide (N x 1) and the 2 x 2
// square. They add their shape to the brick base: the cells they hold, the ice overlay over
// the whole shape, and which cell a special ball struck (from the angle of the first contact
// around the shape's centre), so that lasers and around hits start from that cell and their
// effects show over it. Each concrete class (NewBrick12 ... NewBrick71) is one file.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace pieces {

// Cell offset of the struck cell along a shape of `cells` cells, from the hit angle in degrees.
int WideColumnOffset(int width, float angle);
int TallRowOffset(int height, float angle);

class ShapeBrickBase : public NewBrickParent {
 public:
  static constexpr int kMaxCells = 7;
  engine::Transform* mCenterParent = nullptr;
  engine::Transform* mBottomParent = nullptr;
  int32_t diffRow = 0;
  int32_t diffColumn = 0;
  // Effect copies per struck cell; entry 0 stays empty (the base fields serve the anchor).
  std::array<engine::Ref<engine::SceneObject>, kMaxCells> mRowLaserAnimations, mColumnLaserAnimations, mEffectAroundHits;

  void Awake() override;
  engine::Vec3 GetCenterWorldPosition() override;
  engine::Vec3 GetCenterLocalPosition() override;

 protected:
  // Holds the cells of a width x height rectangle after the anchor, rows first.
  void HoldCells(int width, int height);
  void ShowRowOver(int k);
  void ShowColumnOver(int k);
  void ShowAroundOver(int column, int row);
};

// 1 wide, N high (N = 2 to 7).
template <int N>
class TallBrick : public ShapeBrickBase {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    mLengthX = 1;
    mLengthY = N;
    HoldCells(1, N);
    brickType = Define::big;
  }
  void CreateIceBarrier(int icestate, bool isInit) override { MakeIceOverlay(icestate, N, 6, isInit); }
  std::vector<NewBrickParent*> GetRowLaserHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetRowBricks(mGridRow + diffRow, false) : std::vector<NewBrickParent*>{};
  }
  std::vector<NewBrickParent*> GetCrossLaserHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetCrossBricks(mGridRow + diffRow, mGridColumn, false) : std::vector<NewBrickParent*>{};
  }
  std::vector<NewBrickParent*> GetAroundHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetAroundBricks(mGridRow + diffRow, mGridColumn) : std::vector<NewBrickParent*>{};
  }
  void ShowRowLaser() override { ShowRowOver(diffRow); }
  void ShowAroundHit() override { ShowAroundOver(0, diffRow); }

 private:
  void Strike(const engine::Collision2D* coll) { diffRow = TallRowOffset(N, GetBallHitAngle(coll)); }
};

// N wide, 1 high (N = 2 to 7).
template <int N>
class WideBrick : public ShapeBrickBase {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    mLengthX = N;
    mLengthY = 1;
    HoldCells(N, 1);
    brickType = Define::big;
  }
  engine::Vec3 GetBottomWorldPosition() override { return GetCenterWorldPosition(); }
  void CreateIceBarrier(int icestate, bool isInit) override { MakeIceOverlay(icestate, N, 7, isInit); }
  std::vector<NewBrickParent*> GetColumnLaserHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetColumnBricks(mGridColumn + diffColumn, false) : std::vector<NewBrickParent*>{};
  }
  std::vector<NewBrickParent*> GetCrossLaserHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetCrossBricks(mGridRow, mGridColumn + diffColumn, false) : std::vector<NewBrickParent*>{};
  }
  std::vector<NewBrickParent*> GetAroundHitBricks(const engine::Collision2D* coll) override {
    Strike(coll);
    return Board() ? Board()->GetAroundBricks(mGridRow, mGridColumn + diffColumn) : std::vector<NewBrickParent*>{};
  }
  void ShowColumnLaser() override { ShowColumnOver(diffColumn); }
  void ShowAroundHit() override { ShowAroundOver(diffColumn, 0); }

 private:
  void Strike(const engine::Collision2D* coll) { diffColumn = WideColumnOffset(N, GetBallHitAngle(coll)); }
};

// 2 x 2.
class SquareBrick : public ShapeBrickBase {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  engine::Vec3 GetBottomWorldPosition() override;
  void CreateIceBarrier(int icestate, bool isInit) override;
  std::vector<NewBrickParent*> GetColumnLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetRowLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetCrossLaserHitBricks(const engine::Collision2D* coll) override;
  std::vector<NewBrickParent*> GetAroundHitBricks(const engine::Collision2D* coll) override;
  void ShowColumnLaser() override { ShowColumnOver(diffColumn); }
  void ShowRowLaser() override { ShowRowOver(diffRow); }
  void ShowAroundHit() override { ShowAroundOver(diffColumn, diffRow); }
};

}  // namespace pieces
