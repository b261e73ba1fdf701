#pragma once
// The base of every board piece, brick or prop. The board drives pieces only through the
// virtual operations below; a piece class overrides what differs and calls the base first.
//
// Adding a piece class (one file per class in pieces/):
//   1. Derive from NewBrickParent (bricks) or NewPropParent (props) and override what differs.
//   2. In the .cpp, build the object template and register it under "Game/Brick/<Class>" or
//      "Game/Prop/<Class>" with ENGINE_REGISTER_TEMPLATE (pieces/BrickTemplates.h builds the
//      usual brick: face, number, collider, kinematic body).
//   3. Register its cell codes beside it: MEMBER_REGISTER_CODE(1, NewBrick1::Create);
//      the factory (gameplay/MemberManager.h) then makes it from those codes, ice included.
//
// A piece is listed in the board's anchor table at its anchor cell only; the cells it covers
// (mGridPoints, anchor first) point to it. Once dead (Death, BoomDeath, Remove) every further
// death, hit or removal returns at once.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/core/Callback.h"
#include "gameplay/Define.h"
#include "gameplay/NewCell.h"

class UIBoardLevel;

class NewParent : public engine::Component {
  ENGINE_TYPE_NAME("NewParent")
 public:
  // Board geometry: a cell is this many units wide and high at board scale 1.
  static constexpr float kCellSize = 65.0f;
  // Added to a moved piece's height, unscaled.
  static constexpr float kFloorOffset = 32.5f;
  static constexpr float kFloorMoveSeconds = 0.2f;
  static constexpr float kShowSeconds = 0.3f;

  int32_t mGridRow = 0;
  int32_t mGridColumn = 0;
  std::vector<std::pair<int32_t, int32_t>> mGridPoints;  // (row, column), anchor first
  int32_t mLengthX = 1;
  int32_t mLengthY = 1;
  bool isFixed = false;
  bool canSpannable = false;
  int32_t mCellType = Define::None;
  int32_t mShapeType = 0;
  std::optional<NewCell> mDestinationCell;
  engine::Transform* mRectTransform = nullptr;

  void Awake() override;
  virtual void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank);
  virtual void InitColorBrick(int iscolorful, const std::string& colorhex);
  virtual void UpdateDeathFloor();
  virtual void UpdateStateFloor(const NewCell& destination);
  virtual void MoveNextFloor();
  virtual void MoveUp();
  virtual void Death(bool playparticle);
  virtual void Death(Callback<> checkPoint, bool playeffect, bool playparticle);
  virtual void Remove();
  virtual void Hide();
  virtual void Show();
  virtual engine::Vec3 GetCenterWorldPosition();
  virtual engine::Vec3 GetCenterLocalPosition();
  virtual engine::Vec3 GetBottomWorldPosition();

  void InitShapeType(int type) { mShapeType = type; }
  bool isShow() const;
  bool IsDead() const { return isDead_; }
  // The board this piece stands on (the nearest one above it), or none.
  UIBoardLevel* Board() const;

  // The board scale: the controller's, or without a controller (the level editor) the scale the
  // editor sets for its board size (1 until it does).
  static float BoardScale();
  static inline float editorBoardScale = 1.0f;

 protected:
  // Marks the piece dead; false when it already was.
  bool MarkDead();
  void MoveToFloorHeight();

 private:
  bool isDead_ = false;
  // The running floor move, killed before the next one starts.
  engine::TweenHandle moveTween_;
  mutable engine::Ref<UIBoardLevel> board_;
};
