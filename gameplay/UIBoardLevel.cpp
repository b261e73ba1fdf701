/*
 * Keeps the grid in step with its pieces and runs the turn. mAllShapeList holds a piece at its
 * anchor only, mAllBoardCellList records who covers a cell, and mBoardIndexList holds per column
 * the last level row used. StarGame or StartOldGame must build the grid first; UpdateNextFloor
 * then removes what expires, tests for a win, steps pieces down from the lowest row up, brings in
 * new ones and saves. Pieces report through SignNewInfo and RemoveCellObjectItem, which update
 * both tables together. Score, loss and win go out through Link(), which may be null.
 */
#include "gameplay/UIBoardLevel.h"

#include <algorithm>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameDiamond.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/StateDump.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/ColorUtility.h"
#include "framework/core/QovLog.h"
#include "gameplay/LayerManager.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "screens/UIControl.h"

namespace {

constexpr int kDiamondBrickCode = 30;
constexpr int kMaxSavedIce = 3;

// The board template's own children (BoardScene.cpp), which outlive every game.
bool IsFixture(const engine::SceneObject* o) {
  static constexpr std::string_view kFixtures[] = {"WallLeft", "WallRight", "WallTop", "UnderWall",
                                                   "BottomBorder", "DeadLine", "LauncherLine"};
  return std::find(std::begin(kFixtures), std::end(kFixtures), o->name()) != std::end(kFixtures);
}

// Rows of the level tables may differ in length, so a missing entry reads as the fallback instead
// of indexing past the end.
template <class T>
T At(const std::vector<T>& v, size_t i, T fallback) {
  return i < v.size() ? v[i] : fallback;
}

}  // namespace

// The name has to match the string that UpdateNextFloor passes to Invoke.
ENGINE_REGISTER_OPERATION(UIBoardLevel, ShowOpenGameGiftAnimation)

void UIBoardLevel::Awake() { LayerManager::ApplyCollisionMatrix(); }

void UIBoardLevel::OnDestroy() {
  engine::StateDump::RemoveSection("level");
  engine::StateDump::RemoveSection("board");
}

void UIBoardLevel::SetGameLevel(engine::Object* owner, GameLevelLink* link) {
  linkOwner_ = owner;
  link_ = link;
}

// Callers fetch the link through here each time and test it, since link_ is handed out only while
// linkOwner_ still holds.
GameLevelLink* UIBoardLevel::Link() const { return linkOwner_ ? link_ : nullptr; }

bool UIBoardLevel::IsGameOverNow() const { return lost_ || (Link() && Link()->IsGameOver()); }

void UIBoardLevel::ShowScore() {
  if (GameLevelLink* link = Link()) link->UpdateScore(mCurrentScore);
}

void UIBoardLevel::InitBoard() {
  if (mBoardMovmentAnimation) mBoardMovmentAnimation->DORewind();
}

void UIBoardLevel::DestroyHeldBack() {
  for (auto& row : mTempShapeList)
    for (auto& piece : row)
      if (piece) engine::Destroy(piece->gameObject());
  mTempShapeList.clear();
}

// Has to run before a new level's lists are copied in, because it empties those same members. The
// grid tables are left without rows, so BuildGrid must follow before anything indexes them.
void UIBoardLevel::ResetData() {
  mWinGame = false;
  lost_ = false;
  winShown_ = false;
  mCurrentScore = 0;
  mBreakBrickNumPerShoot = 0;
  mBoardAllBrickList.clear();
  mBoardAllValueList.clear();
  mBoardAllColorHexList.clear();
  mBoardIndexList.clear();
  mAllBoardCellList.clear();
  mAllShapeList.clear();
  mIronShapeList.clear();
  mBlackHoleList.clear();
  DestroyHeldBack();
  RemoveCrossWall();
  RemoveGameGiftAnimation();
  hadShowGiftMove = false;
  floorMoveCountForGift = 0;
}

// Both tables get rows_ + 1 rows, numbered 0 to rows_, while new level rows enter at rows_ - 1.
// With 9 columns and 12 rows that makes 13 rows of 9 cells. Negative sizes count as 0.
void UIBoardLevel::BuildGrid(int columnCount, int rowCount) {
  columns_ = std::max(0, columnCount);
  rows_ = std::max(0, rowCount);
  mBoardIndexList.assign(static_cast<size_t>(columns_), 0);
  mAllBoardCellList.assign(static_cast<size_t>(rows_ + 1), {});
  mAllShapeList.assign(static_cast<size_t>(rows_ + 1), std::vector<engine::Ref<NewParent>>(static_cast<size_t>(columns_)));
  for (int r = 0; r <= rows_; ++r)
    for (int c = 0; c < columns_; ++c) mAllBoardCellList[static_cast<size_t>(r)].emplace_back(r, c);
  LayoutBorders();
}

void UIBoardLevel::RegisterDump() {
  // The dump callbacks hold a Ref and return an empty value once the board is gone.
  engine::Ref<UIBoardLevel> self(this);
  engine::StateDump::AddSection("level", [self] { return self ? self->DumpLevel() : nlohmann::ordered_json(); });
  engine::StateDump::AddSection("board", [self] { return self ? self->DumpBoard() : nlohmann::ordered_json(); });
}

void UIBoardLevel::StarGame(const std::vector<std::vector<int32_t>>& allBrickList,
                            const std::vector<std::vector<int32_t>>& allValueList,
                            const std::vector<std::vector<std::string>>& allLayoutColorhexList, int columnCount,
                            int rowCount) {
  ResetData();
  mBoardAllBrickList = allBrickList;
  mBoardAllValueList = allValueList;
  mBoardAllColorHexList = allLayoutColorhexList;
  // Swaps codes in the level table itself, so it must come before the layout reads it; rows that
  // enter later are covered too.
  AddDiamondBrick();
  BuildGrid(columnCount, rowCount);
  const int levelRows = static_cast<int>(mBoardAllBrickList.size());
  if (levelRows > rows_ - 2 || columns_ <= 0)
    engine::Log::Write("UIBoardLevel: level of " + std::to_string(levelRows) + " rows on a board of " +
                       std::to_string(columns_) + " x " + std::to_string(rows_) + ": laying out what fits");
  // At most rows_ - 2 rows are laid, with level row 0 lowest. With rows_ = 12 and 20 level rows, n
  // is 10 and level rows 0 to 9 land on grid rows 2 to 11; 5 level rows would land on 7 to 11.
  const int n = std::max(0, std::min(levelRows, rows_ - 2));
  for (int i = 0; i < n; ++i) {
    const auto& codes = mBoardAllBrickList[static_cast<size_t>(i)];
    CreateCurrentFloor(codes, At(mBoardAllValueList, static_cast<size_t>(i), std::vector<int32_t>{}),
                       At(mBoardAllColorHexList, static_cast<size_t>(i), std::vector<std::string>{}), rows_ - n + i);
  }
  // Each column has now used level rows 0 to n - 1, so CreatNewFloor goes on at row n. With n = 0
  // the index is -1 and the first new floor takes level row 0.
  std::fill(mBoardIndexList.begin(), mBoardIndexList.end(), n - 1);
  if (mBoardMovmentAnimation) mBoardMovmentAnimation->DORestart();
  started_ = true;
  RegisterDump();
  ShowScore();
  RecordBoardInfo();
}

// Resumes from the saved record instead of laying out opening rows. The level lists are still
// needed, since CreatNewFloor and CheckWin read the rows yet to come. The grid has to exist first,
// because SetSavedBoardRecord skips entries outside it.
void UIBoardLevel::StartOldGame(const std::vector<std::vector<int32_t>>& allBrickList,
                                const std::vector<std::vector<int32_t>>& allValueList,
                                const std::vector<std::vector<std::string>>& allLayoutColorhexList, int columnCount,
                                int rowCount) {
  ResetData();
  mBoardAllBrickList = allBrickList;
  mBoardAllValueList = allValueList;
  mBoardAllColorHexList = allLayoutColorhexList;
  BuildGrid(columnCount, rowCount);
  if (mBoardMovmentAnimation) mBoardMovmentAnimation->DORestart();
  started_ = true;
  RegisterDump();
  SetSavedBoardRecord();
}

void UIBoardLevel::AddDiamondBrick() {
  UIControl* control = UIControl::gUIControl;
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!control || control->mGameColorful != 0 || (levels && levels->isUseTestLevel)) return;
  DataGameDiamond* diamonds = DataGameDiamond::Instance();
  const DataGameDiamondSave* save = diamonds ? diamonds->GetDataGameDiamond(control->mGameLevelId) : nullptr;
  if (!save) return;
  for (size_t i = 0; i < save->diamondRowList.size() && i < save->diamondColList.size(); ++i) {
    const int r = save->diamondRowList[i], c = save->diamondColList[i];
    if (r < 0 || r >= static_cast<int>(mBoardAllBrickList.size())) continue;
    auto& row = mBoardAllBrickList[static_cast<size_t>(r)];
    // An empty cell stays empty: only an existing code is replaced, and its entry in the value
    // table still serves as the rank.
    if (c < 0 || c >= static_cast<int>(row.size()) || row[static_cast<size_t>(c)] == 0) continue;
    row[static_cast<size_t>(c)] = kDiamondBrickCode;
  }
}

// A slot counts as taken while its reference holds, even if the piece in it is already dead, so a
// caller replacing a dead piece resets the slot first. After false the piece is destroyed and must
// not be used again.
bool UIBoardLevel::Anchor(NewParent* piece, int row, int column) {
  if (!InGrid(row, column) || mAllShapeList[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
    // Never leave a piece standing that the board does not know.
    engine::DestroyImmediate(piece->gameObject());
    return false;
  }
  mAllShapeList[static_cast<size_t>(row)][static_cast<size_t>(column)] = piece;
  return true;
}

void UIBoardLevel::CreateCurrentFloor(const std::vector<int32_t>& floorList, const std::vector<int32_t>& brickValueList,
                                      const std::vector<std::string>& colorhexList, int rowIndex) {
  UIControl* control = UIControl::gUIControl;
  const int colorful = control ? control->mGameColorful : 0;
  std::vector<engine::Ref<NewParent>> placed;
  for (size_t i = 0; i < floorList.size() && static_cast<int>(i) < columns_; ++i) {
    if (floorList[i] == 0) continue;
    NewParent* piece = MemberManager::Instance()->GetMemberByType(floorList[i]);
    if (!piece) continue;
    if (i >= brickValueList.size()) {
      engine::Log::Write("brickValueList out of index");
      engine::DestroyImmediate(piece->gameObject());
      continue;
    }
    piece->Init(mBrickParent, rowIndex, static_cast<int>(i), brickValueList[i]);
    if (auto* brick = dynamic_cast<NewBrickParent*>(piece)) {
      // Whatever changes the piece's flags has to run before RegisterCells, because EnrollInfo
      // copies isFixed and canSpannable into the cells at that moment.
      brick->CheckIceToFix();
      if (i < colorhexList.size() && !colorhexList[i].empty()) brick->InitColorBrick(colorful, colorhexList[i]);
    }
    if (Anchor(piece, rowIndex, static_cast<int>(i))) placed.emplace_back(piece);
  }
  // Cells are enrolled left to right once the whole row is anchored. Where two pieces cover the
  // same cell, the later one owns it, since EnrollInfo overwrites.
  for (auto& p : placed)
    if (p) RegisterCells(p.Get());
}

void UIBoardLevel::RegisterCells(NewParent* piece) {
  for (const auto& [r, c] : piece->mGridPoints)
    if (InGrid(r, c)) mAllBoardCellList[static_cast<size_t>(r)][static_cast<size_t>(c)].EnrollInfo(piece);
}

void UIBoardLevel::ClearCells(const NewParent* piece) {
  for (const auto& [r, c] : piece->mGridPoints) {
    if (!InGrid(r, c)) continue;
    NewCell& cell = mAllBoardCellList[static_cast<size_t>(r)][static_cast<size_t>(c)];
    // Another piece may have been enrolled here since, and it keeps the cell: only an entry that
    // still points to this piece is cleared.
    if (cell.shapeParent.Get() == piece) cell.ClearInfo();
  }
}

void UIBoardLevel::ClearAllCells() {
  for (auto& row : mAllBoardCellList)
    for (auto& cell : row) cell.ClearInfo();
}

NewParent* UIBoardLevel::AnchorAt(int row, int column) const {
  return InGrid(row, column) ? mAllShapeList[static_cast<size_t>(row)][static_cast<size_t>(column)].Get() : nullptr;
}

const NewCell* UIBoardLevel::CellAt(int row, int column) const {
  return InGrid(row, column) ? &mAllBoardCellList[static_cast<size_t>(row)][static_cast<size_t>(column)] : nullptr;
}

// Returns copied references, so a caller can loop over them while pieces die, move or leave the
// table. A reference may go empty during such a loop, which is why the turn code tests each one
// again.
std::vector<engine::Ref<NewParent>> UIBoardLevel::AnchoredPieces() const {
  std::vector<engine::Ref<NewParent>> out;
  for (const auto& row : mAllShapeList)
    for (const auto& p : row)
      if (p && !p->IsDead()) out.push_back(p);
  return out;
}

// Only anchors are written. The other cells of a large piece stay type 0 and are enrolled again
// from its mGridPoints on loading. A prop keeps rank 0, which SetSavedBoardRecord uses to tell it
// from a brick.
std::vector<std::vector<BrickInfo>> UIBoardLevel::BuildBoardInfo() const {
  std::vector<std::vector<BrickInfo>> info(static_cast<size_t>(rows_ + 1),
                                           std::vector<BrickInfo>(static_cast<size_t>(columns_), BrickInfo(0, 0, "0")));
  for (int r = 0; r <= rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      NewParent* p = AnchorAt(r, c);
      if (!p || p->IsDead()) continue;
      BrickInfo& e = info[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (auto* brick = dynamic_cast<NewBrickParent*>(p)) {
        const int ice = std::clamp(brick->GetEffectiveIceState(), 0, kMaxSavedIce);
        // Ice is folded into the code: mShapeType 1 with ice 2 is saved as 1 + 2 * kIceStep, a
        // code that GetMemberByType accepts on loading.
        e.type = brick->mShapeType + MemberManager::kIceStep * ice;
        e.rank = brick->mRank;
        e.color = brick->isColorful == 1 || brick->isColorful == 2 ? engine::ColorUtility::ToHtmlStringRGB(brick->FaceColor())
                                                                   : "0";
      } else {
        e.type = p->mShapeType;
      }
    }
  }
  return info;
}

void UIBoardLevel::RecordBoardInfo() {
  // After a loss nothing is written, so the record keeps the state from before it.
  if (IsGameOverNow()) return;
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return;
  GameLevelLink* link = Link();
  UIControl* control = UIControl::gUIControl;
  const int balls = link ? link->GetCurrentBallCount() : (control ? control->mGameLevelBallCount : 0);
  const int diamonds = link ? link->GetDiamondCount() : 0;
  record->SetBoardInfo(balls, mCurrentScore, diamonds, mBoardIndexList, BuildBoardInfo());
  if (link) link->SaveSpecialBallNum();
}

// Serves an empty grid as well as one with live pieces to be set back. For each saved entry, a
// missing or dead piece is made again, a prop loses its pending removal, and a brick goes through
// UndoBrick with its saved type, rank and colour.
void UIBoardLevel::SetSavedBoardRecord() {
  RemoveGameGiftAnimation();
  mWinGame = false;
  lost_ = false;
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return;
  const DataBoardRecordSave save = record->GetDataBoardRecord();
  for (int r = 0; r < static_cast<int>(save.boardInfo.size()); ++r) {
    for (int c = 0; c < static_cast<int>(save.boardInfo[static_cast<size_t>(r)].size()); ++c) {
      const BrickInfo& e = save.boardInfo[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (e.type == 0 || !InGrid(r, c)) continue;
      NewParent* there = AnchorAt(r, c);
      if (!there || there->IsDead()) {
        NewParent* piece = MemberManager::Instance()->GetMemberByType(e.type);
        if (!piece) continue;
        piece->Init(mBrickParent, r, c, e.rank);
        auto* brick = dynamic_cast<NewBrickParent*>(piece);
        if (brick && e.color != "0" && !e.color.empty()) brick->InitColorBrick(1, e.color);
        if (brick) brick->CheckIceToFix();
        // Anchor destroys a newcomer whose slot is taken, and a dead piece may still be referenced
        // here, so the slot is emptied first.
        mAllShapeList[static_cast<size_t>(r)][static_cast<size_t>(c)].Reset();
        if (Anchor(piece, r, c)) RegisterCells(piece);
      } else if (e.rank <= 0) {
        if (auto* prop = dynamic_cast<NewPropParent*>(there)) prop->RemoveUpdateCallBack();
      } else if (auto* brick = dynamic_cast<NewBrickParent*>(there)) {
        brick->UndoBrick(e.type, e.rank, e.color);
        // The row does not change; signing again makes the cells copy the flags the brick has
        // after the undo.
        SignNewInfo(brick, brick->mGridRow);
      }
    }
  }
  GameLevelLink* link = Link();
  if (link) link->ClearUndoFlag();
  mCurrentScore = save.score;
  ShowScore();
  if (link) link->SetDiamondCount(save.obtainedDiamondCount);
  // A list saved for another number of columns is not taken over; the one from BuildGrid stays.
  if (save.rowIndexList.size() == mBoardIndexList.size()) mBoardIndexList = save.rowIndexList;
  if (save.isAddCrossWall) AddCrossWall();
}

// With `who`, a piece takes itself off even if another is anchored at that slot: cells are cleared
// by owner, and the slot only if it still holds this piece. Without it, the piece anchored there
// is meant.
void UIBoardLevel::RemoveCellObjectItem(int row, int column, bool addscore, const NewParent* who) {
  NewParent* anchored = AnchorAt(row, column);
  const NewParent* piece = who ? who : anchored;
  if (!piece) return;
  if (addscore && piece->mCellType == Define::Brick) {
    // Breaks within one turn pay more each time: with the counter at 0, 1 and 2, three bricks give
    // 1, 2 and 3 times kScorePerBrick, 6 times in total. UpdateNextFloor sets the counter back to
    // 0.
    mCurrentScore += kScorePerBrick + kScorePerBrick * mBreakBrickNumPerShoot;
    ++mBreakBrickNumPerShoot;
    ShowScore();
  }
  ClearCells(piece);
  if (anchored == piece) mAllShapeList[static_cast<size_t>(row)][static_cast<size_t>(column)].Reset();
}

// Relies on mGridRow still being the old row; the caller changes it afterwards. The cells are
// cleared at the old points before these are shifted, or the old cells would stay enrolled. From
// row 5 to row 4, points on rows 5 and 6 become 4 and 5.
void UIBoardLevel::SignNewInfo(NewParent* newparent, int newrow) {
  const int oldrow = newparent->mGridRow;
  const int column = newparent->mGridColumn;
  if (AnchorAt(oldrow, column) == newparent) mAllShapeList[static_cast<size_t>(oldrow)][static_cast<size_t>(column)].Reset();
  if (InGrid(newrow, column)) mAllShapeList[static_cast<size_t>(newrow)][static_cast<size_t>(column)] = newparent;
  ClearCells(newparent);
  for (auto& point : newparent->mGridPoints) point.first += newrow - oldrow;
  RegisterCells(newparent);
}

void UIBoardLevel::BrickReachedBottom(NewBrickParent*) {
  // Several bricks may arrive in one step, and only the first reports the loss. The flag also
  // makes IsGameOverNow true, which stops further saves.
  if (lost_) return;
  lost_ = true;
  if (GameLevelLink* link = Link()) link->GameOver(0);
}

// The board is won when no held-back row, no live brick and no unused level entry with both a code
// and a non-zero value remains. An entry of value 0 does not hold up the win. A win stays latched
// until ResetData or SetSavedBoardRecord clears it.
bool UIBoardLevel::CheckWin() {
  if (mWinGame) return true;
  if (!mTempShapeList.empty()) return false;
  for (int c = 0; c < columns_; ++c) {
    const int index = At(mBoardIndexList, static_cast<size_t>(c), 0);
    // With index 9 and 12 level rows, rows 10 and 11 are still to come and are checked.
    for (int k = std::max(0, index + 1); k < static_cast<int>(mBoardAllBrickList.size()); ++k) {
      const int code = At(mBoardAllBrickList[static_cast<size_t>(k)], static_cast<size_t>(c), 0);
      const int value = k < static_cast<int>(mBoardAllValueList.size())
                            ? At(mBoardAllValueList[static_cast<size_t>(k)], static_cast<size_t>(c), 0)
                            : 0;
      if (code != 0 && value != 0) return false;
    }
  }
  for (const auto& p : AnchoredPieces())
    if (p->mCellType == Define::Brick) return false;
  mWinGame = true;
  return true;
}

int UIBoardLevel::GetLevelStar() const {
  UIControl* control = UIControl::gUIControl;
  // One star per third of the target, in whole numbers. For a target of 3000, t is 1000: a score
  // of 2500 gives 2 stars, 500 is raised to 1 and 9000 is capped at 3. Without a usable target the
  // result is 1.
  const int t = (control ? control->mGameLevelTargetScore : 0) / 3;
  if (t <= 0) return 1;
  return std::clamp(mCurrentScore / t, 1, 3);
}

void UIBoardLevel::StartWinSequence() {
  // winShown_ is set only after the pause wait in FinishedAndWinGame, so until then the running
  // sequence keeps a second call out. An inactive board returns without setting anything, and a
  // later call can still start the sequence.
  if (winShown_ || mFinishedGameSequence.IsRunning()) return;
  if (!gameObject()->activeInHierarchy()) return;
  mFinishedGameSequence = StartSequence(FinishedAndWinGame());
}

engine::Sequence UIBoardLevel::FinishedAndWinGame() {
  co_await engine::WaitUntil([this] { return !Link() || !Link()->IsPause(); });
  winShown_ = true;
  // The link is looked up again after the wait, because it may have gone or the game may have
  // finished meanwhile.
  if (GameLevelLink* link = Link(); link && !link->IsFinished()) {
    link->ShowFinalScore(mCurrentScore);
    link->ShowWin();
  }
}

void UIBoardLevel::CheckAndShowWin() {
  GameLevelLink* link = Link();
  // During a shot the link decides what a cleared board means; the board starts the win itself
  // only between shots.
  if (link && link->IsShooting()) {
    link->CheckGameWinAndSpeedUp();
    return;
  }
  if (CheckWin()) StartWinSequence();
}

// Finds where a piece ends up when it moves by `move` rows, positive being down. An occupied
// target is stepped over if everything in the way is passable; one blocker that is not makes the
// piece stay. From row 5 with move 1, a passable piece on row 4 and an empty row 3 give row 3,
// while a solid piece on row 4 gives row 5. Running out below row 0 also means staying, but moving
// up past the grid gives no cell at all.
std::optional<NewCell> UIBoardLevel::CheckPlaced(NewParent* parent, int move) {
  const int row = parent->mGridRow;
  const int column = parent->mGridColumn;
  const NewCell stay = InGrid(row, column) ? mAllBoardCellList[static_cast<size_t>(row)][static_cast<size_t>(column)]
                                           : NewCell(row, column);
  if (parent->isFixed) return stay;
  for (int step = move;; step += move > 0 ? 1 : -1) {
    const int target = row - step;
    if (target < 0 || (move < 0 && target >= rows_)) {
      QovLog::Debug("row = " + std::to_string(target) + "column = " + std::to_string(column) + "out of border !!!");
      if (target < 0) return stay;
      return std::nullopt;
    }
    // Every cell the piece would cover there (above the grid: not checked).
    bool allEmpty = true, allPassable = true;
    auto look = [&](int r, int c) {
      if (r > rows_ || c < 0 || c >= columns_) return;
      const NewCell& cell = mAllBoardCellList[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (cell.IsEmpty() || cell.shapeParent.Get() == parent) return;
      allEmpty = false;
      if (!cell.canSpannable) allPassable = false;
    };
    // For a one-column tall piece only the lowest target cell decides between staying and passing.
    // If the cells above it are held by another piece, the search goes on to the next step,
    // whether that piece is passable or not.
    if (parent->mLengthX <= 1 && parent->mLengthY > 1) {
      look(target, column);
      if (!allEmpty) {
        if (!allPassable) return stay;
        continue;
      }
      bool above = false;
      for (int r = target + 1; r < target + parent->mLengthY && r <= rows_; ++r) {
        const NewCell& cell = mAllBoardCellList[static_cast<size_t>(r)][static_cast<size_t>(column)];
        if (!cell.IsEmpty() && cell.shapeParent.Get() != parent) above = true;
      }
      if (above) continue;
      return mAllBoardCellList[static_cast<size_t>(target)][static_cast<size_t>(column)];
    }
    if (parent->mLengthY <= 1) {
      for (int c = column; c < column + std::max(1, parent->mLengthX); ++c) look(target, c);
    } else {
      // A piece more than one cell in both directions is tested at its own points, shifted by the
      // step, so gaps in its shape are not treated as covered.
      for (const auto& [r, c] : parent->mGridPoints) look(r - step, c);
    }
    if (allEmpty) return mAllBoardCellList[static_cast<size_t>(target)][static_cast<size_t>(column)];
    if (!allPassable) return stay;
  }
}

// The order matters: pieces that last one turn go first so their cells are free, the win is tested
// before anything moves, and queued prop removals run before the floor step so those props block
// nothing.
void UIBoardLevel::UpdateNextFloor() {
  GameLevelLink* link = Link();
  for (auto& iron : mIronShapeList)
    if (iron) iron->Remove();
  mIronShapeList.clear();
  if (link) link->ClearIronFlag();
  for (auto& hole : mBlackHoleList)
    if (hole) hole->Remove();
  mBlackHoleList.clear();
  RemoveCrossWall();

  if (CheckWin()) {
    StartWinSequence();
    return;
  }
  for (auto& p : AnchoredPieces())
    if (p) p->UpdateDeathFloor();

  // The cells are rebuilt from the lowest row up: UpdateStateFloor enrols each piece again, so a
  // piece higher up sees only those already settled below it. Pieces that stay are signed too,
  // otherwise their cells would remain empty.
  ClearAllCells();
  for (int r = 1; r <= rows_; ++r) {
    // The row is collected before anything moves, because UpdateStateFloor changes the anchor
    // table being read.
    std::vector<engine::Ref<NewParent>> row;
    for (int c = 0; c < columns_; ++c)
      if (NewParent* p = AnchorAt(r, c); p && !p->IsDead() && p->isShow()) row.emplace_back(p);
    for (auto& p : row) {
      if (!p) continue;
      if (std::optional<NewCell> cell = CheckPlaced(p.Get(), 1)) p->UpdateStateFloor(*cell);
    }
  }
  engine::Ref<UIBoardLevel> self(this);
  for (auto& p : AnchoredPieces())
    if (p && p->isShow()) p->MoveNextFloor();
  // Moving the pieces may bring the loss at row 0 and with it the end of this board, so the Ref is
  // tested before members are used again.
  if (!self) return;
  engine::Invoke(this, "ShowOpenGameGiftAnimation", kGiftOpenDelay);

  CreatNewFloor();
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->SetUsePropFalse();
  // Saved after the new floor is in, so the record holds the board as the next turn starts.
  RecordBoardInfo();
  mBreakBrickNumPerShoot = 0;
  // Counts floor steps only while hadShowGiftMove is set; the fifth one clears the flag and the
  // counter.
  if (hadShowGiftMove && ++floorMoveCountForGift >= 5) {
    hadShowGiftMove = false;
    floorMoveCountForGift = 0;
  }
  ShowGiftMoveAnimation();
}

void UIBoardLevel::CreatNewFloor() {
  // Held-back rows come before level rows, the last in the list first. A turn that handles one
  // returns without touching the level tables.
  if (!mTempShapeList.empty()) {
    auto& back = mTempShapeList.back();
    for (auto& p : back) {
      if (!p) continue;
      for (const auto& [r, c] : p->mGridPoints) {
        const NewCell* cell = CellAt(r, c);
        // One occupied cell or anchor holds up the whole row. The test is finished before any
        // piece is shown, so a row never enters in part.
        if ((cell && !cell->IsEmpty()) || (AnchorAt(p->mGridRow, p->mGridColumn))) return;  // waits a turn
      }
    }
    std::vector<engine::Ref<NewParent>> row = std::move(back);
    mTempShapeList.pop_back();
    for (auto& p : row) {
      if (!p) continue;
      p->Show();
      mAllShapeList[static_cast<size_t>(p->mGridRow)][static_cast<size_t>(p->mGridColumn)] = p;
      RegisterCells(p.Get());
    }
    return;
  }
  const int top = rows_ - 1;
  if (top < 0) return;
  std::vector<int32_t> codes(static_cast<size_t>(columns_), 0), values(static_cast<size_t>(columns_), 0);
  std::vector<std::string> colours(static_cast<size_t>(columns_));
  const int levelRows = static_cast<int>(mBoardAllBrickList.size());
  for (int c = 0; c < columns_; ++c) {
    int& p = mBoardIndexList[static_cast<size_t>(c)];
    const int next = p + 1;
    const bool exists = next >= 0 && next < levelRows;
    const int code = exists ? At(mBoardAllBrickList[static_cast<size_t>(next)], static_cast<size_t>(c), 0) : 0;
    // Columns advance independently. At index 9 with the top cell occupied, a code in level row 10
    // waits and the index stays 9, so no piece is lost; if that entry is empty, the index moves to
    // 10 since there is nothing to place.
    if (!CellAt(top, c)->IsEmpty()) {
      if (exists && code == 0) p = next;
      continue;
    }
    if (!exists) continue;
    codes[static_cast<size_t>(c)] = code;
    values[static_cast<size_t>(c)] =
        next < static_cast<int>(mBoardAllValueList.size())
            ? At(mBoardAllValueList[static_cast<size_t>(next)], static_cast<size_t>(c), 0)
            : 0;
    if (next < static_cast<int>(mBoardAllColorHexList.size()))
      colours[static_cast<size_t>(c)] = At(mBoardAllColorHexList[static_cast<size_t>(next)], static_cast<size_t>(c), std::string());
    p = next;
  }
  CreateCurrentFloor(codes, values, colours, top);
}

void UIBoardLevel::DestroyBoard() {
  // Stop sequences and pending calls first, so that none of them runs on a board being emptied.
  mFinishedGameSequence.Stop();
  boomSequence_.Stop();
  engine::CancelInvoke(this);
  if (mBrickParent) {
    for (engine::Transform* child : mBrickParent->Children()) {
      // The walls, borders, dead line and launcher line of the template stay for the next level.
      if (IsBoardFixture(child)) continue;
      // Held as a Ref because a brick's Death may already have destroyed the object; it is tested
      // again before Destroy.
      engine::Ref<engine::SceneObject> o(child->gameObject());
      // The walls, the border, the dead line and the launcher's line stay for the next game.
      if (IsFixture(o.Get())) continue;
      if (auto* brick = o->GetComponent<NewBrickParent>())
        brick->Death(false);
      if (o) engine::Destroy(o.Get());
    }
  }
  DestroyHeldBack();
  ClearAllCells();
  // Only the references are dropped. The tables keep their size until ResetData, so lookups in
  // between find empty slots.
  for (auto& row : mAllShapeList)
    for (auto& p : row) p.Reset();
  started_ = false;
  engine::StateDump::RemoveSection("level");
  engine::StateDump::RemoveSection("board");
}
