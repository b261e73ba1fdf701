// The board's actions on demand: row removals (continue, props, gifts), halving, random
// props, iron blocks, the portal pair, the cross wall, exploding every brick, moving up and the
// queue of in-level gifts.
#include <algorithm>

#include "data/records/DataBoardRecord.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace {

constexpr int kIronOpenCode = 24;
constexpr int kPortalEntryCode = 56;
constexpr int kPortalExitCode = 57;
constexpr int kRandomPropLevel = 50;
constexpr int kBoomWaves = 10;
constexpr int kBlastsPerWave = 5;
constexpr int kGiftHintColumns = 11;
constexpr int kGiftHintRows = 7;
constexpr int kCrowdedRowCells = 5;
constexpr float kCrossWallY = -308.0f;
constexpr const char* kCrossWallPath = "Game/Prop/NewCrossWall";
constexpr const char* kGetGiftPath = "Game/Ani/AnimationGetGameGift";
constexpr const char* kGiftMovePath = "Game/Ani/AnimationGiftMove";

const std::vector<int> kSpecialCodesEarly = {14, 15, 16, 17, 25, 26, 29};
const std::vector<int> kSpecialCodes = {14, 15, 16, 17, 25, 26, 27, 28, 29};
const std::vector<int> kBallPropCodes = {10, 11, 12, 13};

// The upper bound is taken as exclusive, so the index stays inside the list. The list must not be
// empty.
int Pick(const std::vector<int>& codes) { return codes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(codes.size())))]; }

}  // namespace

void UIBoardLevel::PlayBreakSound() const {
  if (Speaker::Instance) Speaker::Instance->PlayBreakBrick();
}

void UIBoardLevel::ContinueGame() {
  // Cleared first, so the win check and the board record inside RemoveRowBrick already run with
  // the loss undone.
  lost_ = false;
  RemoveRowBrick(kContinueRows);
}

// Starts at the lowest row with a live brick and covers rowNum rows from there, counting empty
// ones too. With bricks in rows 2 and 4 and rowNum 2, rows 2 and 3 are covered and row 4 stays.
void UIBoardLevel::RemoveRowBrick(int rowNum) {
  const std::vector<int> rows = GetHasBrickRowList();
  const int p = rows.empty() ? 0 : rows.front();
  engine::Log::Write("begin at row = " + std::to_string(p));
  // The bricks are gathered before the first Death, so removals cannot disturb the scan of the
  // grid. They are held by Ref so that one which disappears through another's death is skipped.
  std::vector<engine::Ref<NewBrickParent>> victims;
  for (int r = p; r < p + rowNum && r <= Rows(); ++r)
    for (int c = 0; c < Columns(); ++c)
      if (auto* b = dynamic_cast<NewBrickParent*>(AnchorAt(r, c)); b && !b->IsDead()) victims.emplace_back(b);
  for (auto& b : victims)
    if (b) b->Death(true);
  // Zeroed after the deaths, so whatever they added to the count of the shot is dropped.
  mBreakBrickNumPerShoot = 0;
  PlayBreakSound();
  ShowScore();
  // The board is recorded only while the level goes on; a win goes to its own sequence instead.
  if (CheckWin())
    StartWinSequence();
  else
    RecordBoardInfo();
}

void UIBoardLevel::BricksCutRow() { RemoveRowBrick(1); }

void UIBoardLevel::BoomCutRow() {
  // The animation may call cut much later, when the board is already gone, so the callback holds a
  // Ref and not a bare pointer.
  engine::Ref<UIBoardLevel> self(this);
  auto cut = [self] {
    if (self) self->RemoveRowBrick(2);
  };
  // With an animation hook set, the rows go when the hook calls cut; without one they go at once.
  if (playRowCutAnimation)
    playRowCutAnimation(this, cut);
  else
    cut();
}

void UIBoardLevel::BricksCutValue() {
  for (auto& p : AnchoredPieces())
    if (auto* b = dynamic_cast<NewBrickParent*>(p.Get())) b->CutValue();
  PlayBreakSound();
  RecordBoardInfo();
}

// Works in two passes. The first swaps random common bricks for special pieces that keep the
// brick's cell and rank. The second puts ball props of rank 1 into free cells of the rows that
// still hold bricks. Each pass handles at most kRandomPropBricks pieces, and the board is recorded
// once at the end if any brick row is left.
void UIBoardLevel::AddRandomProp() {
  UIControl* control = UIControl::gUIControl;
  // Codes 27 and 28 are held back below level 50, and also when there is no UIControl to ask for
  // the level.
  const bool early = !control || control->mGameLevelId < kRandomPropLevel;
  for (NewBrickParent* b : GetRandomBrick(kRandomPropBricks, false, true)) {
    // Copied now because the brick must not be read any more after Remove.
    const int row = b->mGridRow, col = b->mGridColumn, rank = b->mRank;
    // Made first: a brick is never taken away for a piece that cannot be made.
    NewParent* special = MemberManager::Instance()->GetMemberByType(Pick(early ? kSpecialCodesEarly : kSpecialCodes));
    if (!special) continue;
    b->Remove();
    AddPieceToBoard(special, rank, row, col);
  }
  const std::vector<int> rows = GetHasBrickRowList();
  if (rows.empty()) return;
  std::vector<std::pair<int, int>> candidates;
  for (int r : rows)
    for (int c = 0; c < Columns(); ++c)
      if (!AnchorAt(r, c)) candidates.emplace_back(r, c);
  const int p = rows.front();
  // With two free cells or fewer, the row under the lowest brick row is offered as well, but only
  // from row 4 up: a lowest row of 5 adds row 4, a lowest row of 4 adds nothing.
  if (candidates.size() <= 2 && p - 1 > 3)
    for (int c = 0; c < Columns(); ++c) candidates.emplace_back(p - 1, c);
  // AnchorAt knows a piece only by its anchor cell. A piece anchored elsewhere can still cover a
  // candidate, so the cell itself must be empty too.
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [this](const std::pair<int, int>& rc) {
                                    const NewCell* cell = CellAt(rc.first, rc.second);
                                    return !cell || !cell->IsEmpty() || AnchorAt(rc.first, rc.second);
                                  }),
                   candidates.end());
  for (int k = 0; k < kRandomPropBricks && !candidates.empty(); ++k) {
    const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
    const auto [r, c] = candidates[static_cast<size_t>(i)];
    // Erasing the chosen cell keeps two props from landing on the same place; the loop ends early
    // when the cells run out.
    candidates.erase(candidates.begin() + i);
    AddShapeToBoard(Pick(kBallPropCodes), 1, r, c);
  }
  RecordBoardInfo();
}

NewParent* UIBoardLevel::AddShapeToBoard(int type, int rank, int row, int col) {
  return AddPieceToBoard(MemberManager::Instance()->GetMemberByType(type), rank, row, col);
}

// The piece gets its place and rank first, then its anchor, and last its covered cells. Anchor can
// refuse the place, so it comes before RegisterCells and a refused piece marks no cells. The
// result is null for a null piece or a refused place, so callers must test it before keeping it.
NewParent* UIBoardLevel::AddPieceToBoard(NewParent* piece, int rank, int row, int col) {
  if (!piece) return nullptr;
  piece->Init(mBrickParent, row, col, rank);
  if (!Anchor(piece, row, col)) return nullptr;
  RegisterCells(piece);
  return piece;
}

// Lines half of row 0 with iron pieces on the side away from the ball. With 11 columns that makes
// 5 pieces: columns 10 down to 6 when the ball is at or left of the middle or there is no link,
// otherwise columns 0 to 4. Column 5 stays free either way.
void UIBoardLevel::AddBottomIronBrick() {
  mIronShapeList.clear();
  const int c = Columns();
  if (c < 2) return;
  GameLevelLink* link = Link();
  const bool left = !link || link->ShooterBallLocalX() <= 0;
  for (int k = 0; k < c / 2; ++k) {
    const int col = left ? c - 1 - k : k;
    NewParent* iron = MemberManager::Instance()->GetMemberByType(kIronOpenCode);
    if (!iron) continue;
    // Unlike AddPieceToBoard, nothing is anchored or registered here; mIronShapeList is what keeps
    // track of these pieces.
    iron->Init(mBrickParent, 0, col, 1);
    mIronShapeList.emplace_back(iron);
  }
}

void UIBoardLevel::AddBlackHole() {
  const std::vector<int> rows = GetHasBrickRowList();
  if (rows.empty()) return;
  const int entryRow = rows.front();
  // With several brick rows the portal spans them: rows 3 and 7 put the entry in 3 and the exit in
  // 7. With a single row the exit goes one row higher, capped at the top row.
  const int exitRow = rows.size() == 1 ? std::min(Rows(), rows.back() + 1) : rows.back();
  // Lists the cells of a row without an anchored piece. The fallback row is used only when the
  // first has none and the fallback lies on the board.
  auto free = [this](int row, int fallback) {
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c < Columns(); ++c)
      if (!AnchorAt(row, c)) out.emplace_back(row, c);
    if (out.empty() && fallback >= 0 && fallback <= Rows())
      for (int c = 0; c < Columns(); ++c)
        if (!AnchorAt(fallback, c)) out.emplace_back(fallback, c);
    return out;
  };
  // The entry falls back downwards and the exit upwards, so the fallbacks move the two ends apart
  // and not towards each other.
  const auto entries = free(entryRow, entryRow - 1);
  const auto exits = free(exitRow, exitRow + 1);
  // Both ends need a free cell before either is made, so lack of room for one leaves the board
  // without both.
  if (entries.empty() || exits.empty()) return;
  const auto [er, ec] = entries[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entries.size())))];
  const auto [xr, xc] = exits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(exits.size())))];
  if (NewParent* entry = AddShapeToBoard(kPortalEntryCode, 1, er, ec)) mBlackHoleList.emplace_back(entry);
  if (NewParent* exit = AddShapeToBoard(kPortalExitCode, 1, xr, xc)) mBlackHoleList.emplace_back(exit);
}

void UIBoardLevel::AddCrossWall() {
  // One wall at a time: a second request leaves the standing wall and the record as they are.
  if (mNewCrossWall) return;
  if (engine::Templates::Has(kCrossWallPath)) {
    mNewCrossWall = engine::Instantiate(kCrossWallPath, &transform());
    if (mNewCrossWall) {
      mNewCrossWall->transform().SetLocalPosition({0, kCrossWallY, 0});
      mNewCrossWall->transform().SetLocalScale({1, 1, 1});
    }
  }
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->SetIsAddCrossWall(true);
}

// Only the object goes; the flag that AddCrossWall set in the board record is not changed here.
void UIBoardLevel::RemoveCrossWall() {
  if (mNewCrossWall) engine::Destroy(mNewCrossWall.Get());
  mNewCrossWall.Reset();
}

void UIBoardLevel::BoomAllTableBricks(bool isProp) {
  std::vector<engine::Ref<NewBrickParent>> bricks;
  for (auto& p : AnchoredPieces())
    if (auto* b = dynamic_cast<NewBrickParent*>(p.Get())) bricks.emplace_back(b);
  // Shuffles from the back. The upper bound i + 1 lets a brick keep its own place, which an even
  // shuffle needs.
  for (int i = static_cast<int>(bricks.size()) - 1; i > 0; --i)
    std::swap(bricks[static_cast<size_t>(i)], bricks[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  engine::Ref<UIBoardLevel> self(this);
  // Run at once or by the rocket animation when it is ready. By then the board may be destroyed or
  // hidden, and a sequence is started only on a live, active board.
  auto start = [self, bricks, isProp] {
    if (self && self->gameObject()->activeInHierarchy())
      self->boomSequence_ = self->StartSequence(self->BoomSequence(bricks, isProp));
  };
  if (isProp && playRocketMaxAnimation)
    playRocketMaxAnimation(this, start);
  else
    start();
}

// Up to 10 bricks explode one by one with a wait between them. More than that are shared out over
// 10 waves, so a full board takes no more waits than a board of 10. The list is a copy held by
// Ref, because bricks can die or vanish while the sequence waits.
engine::Sequence UIBoardLevel::BoomSequence(std::vector<engine::Ref<NewBrickParent>> bricks, bool isProp) {
  const int n = static_cast<int>(bricks.size());
  if (n <= kBoomWaves) {
    for (int i = 0; i < n; ++i) {
      if (i > 0) co_await engine::WaitSeconds(kBoomWaitSeconds);
      if (NewBrickParent* b = bricks[static_cast<size_t>(i)].Get(); b && !b->IsDead())
        b->BoomDeath(b->ScoreCheckPoint(), true, true);
    }
  } else {
    size_t next = 0;
    for (int wave = 0; wave < kBoomWaves; ++wave) {
      if (wave > 0) co_await engine::WaitSeconds(kBoomWaitSeconds);
      // The remainder goes to the first waves, one brick each: 23 bricks make three waves of 3 and
      // seven of 2.
      const int count = n / kBoomWaves + (wave < n % kBoomWaves ? 1 : 0);
      for (int k = 0; k < count && next < bricks.size(); ++k, ++next) {
        NewBrickParent* b = bricks[next].Get();
        // A brick that is already gone still uses up its slot in the wave; no other is drawn in
        // for it.
        if (!b || b->IsDead()) continue;
        engine::Ref<NewBrickParent> ref(b);
        // The second argument is true only for the first five slots of a wave. With 60 bricks each
        // wave has 6, so the sixth gets false.
        b->BoomDeath([ref, this] {
          if (GameLevelLink* link = Link()) link->CheckGameWinAndSpeedUp();
        }, k < kBlastsPerWave, true);
      }
    }
  }
  GameLevelLink* link = Link();
  // A prop settles the board here in any case. Without a prop, this block is left out while a shot
  // is still running.
  if (isProp || !link || !link->IsShooting()) {
    ShowScore();
    if (CheckWin())
      StartWinSequence();
    else
      RecordBoardInfo();
  }
}

// Gives the pieces their new grid places first and moves them afterwards. A piece with no place to
// go is hidden and set aside in mTempShapeList, grouped by the row it came from.
void UIBoardLevel::MoveUpOneStep() {
  ClearAllCells();
  // Taken from the top, so a row is handled after the one above it has made way, and a piece that
  // moved up is not met a second time. Row 0 is not visited.
  for (int r = Rows(); r >= 1; --r) {
    std::vector<engine::Ref<NewParent>> row;
    for (int c = 0; c < Columns(); ++c)
      if (NewParent* p = AnchorAt(r, c); p && !p->IsDead()) row.emplace_back(p);
    std::vector<engine::Ref<NewParent>> held;
    for (auto& p : row) {
      if (!p) continue;
      if (std::optional<NewCell> cell = CheckPlaced(p.Get(), -1)) {
        p->UpdateStateFloor(*cell);
      } else {
        p->Hide();
        // The slot is emptied only if it still holds this piece, so that another piece anchored
        // there is not lost.
        if (AnchorAt(p->mGridRow, p->mGridColumn) == p.Get())
          mAllShapeList[static_cast<size_t>(p->mGridRow)][static_cast<size_t>(p->mGridColumn)].Reset();
        ClearCells(p.Get());
        held.push_back(p);
      }
    }
    if (!held.empty()) mTempShapeList.push_back(std::move(held));
  }
  // Runs once the whole grid is settled. The pieces set aside above are hidden and off the grid,
  // so they are not moved.
  for (auto& p : AnchoredPieces())
    if (p && p->isShow()) p->MoveUp();
  RecordBoardInfo();
}

void UIBoardLevel::ShowGetGameGiftAnimation(engine::Vec3 position) {
  if (!engine::Templates::Has(kGetGiftPath)) return;
  engine::SceneObject* gift = engine::Instantiate(kGetGiftPath, &transform());
  if (!gift) return;
  gift->transform().SetPosition(position);
  engine::Operations::CallOnObject(gift, "PlayGetAni");
  animationGetGameGiftList.emplace_back(gift);
}

// Opens the oldest gift of the queue and blocks input meanwhile. RemoveOneGameGiftAnimation has to
// follow: it takes the same front entry off the queue and lifts the mask again.
void UIBoardLevel::ShowOpenGameGiftAnimation() {
  GameLevelLink* link = Link();
  if (CheckWin() || (link && link->IsGameOver()) || lost_ || animationGetGameGiftList.empty()) return;
  engine::SceneObject* gift = animationGetGameGiftList.front().Get();
  if (!gift) return;
  gift->transform().SetAsLastSibling();
  engine::Operations::CallOnObject(gift, "PlayOpenAni");
  if (link) link->ShowInputMask(true);
}

void UIBoardLevel::RemoveOneGameGiftAnimation() {
  if (animationGetGameGiftList.empty()) return;
  if (engine::SceneObject* gift = animationGetGameGiftList.front().Get()) engine::Destroy(gift);
  animationGetGameGiftList.erase(animationGetGameGiftList.begin());
  if (GameLevelLink* link = Link()) link->ShowInputMask(false);
}

void UIBoardLevel::RemoveGameGiftAnimation() {
  for (auto& gift : animationGetGameGiftList)
    if (gift) engine::Destroy(gift.Get());
  animationGetGameGiftList.clear();
  if (animationGiftMove) engine::Destroy(animationGiftMove.Get());
  animationGiftMove.Reset();
}

// Shows the gift hint at most once per board, only on boards of 11 columns, and not while a
// collected gift is waiting. It scans rows 0 to 6 for crowded rows, those with at least five brick
// cells.
void UIBoardLevel::ShowGiftMoveAnimation() {
  GameLevelLink* link = Link();
  if (animationGiftMove || hadShowGiftMove || Columns() != kGiftHintColumns || (link && link->IsGameOver()) ||
      !animationGetGameGiftList.empty())
    return;
  int count = 0;
  bool show = false;
  for (int r = 0; r < kGiftHintRows && r <= Rows() && !show; ++r) {
    int cells = 0;
    for (int c = 0; c < Columns(); ++c) {
      if (CellAt(r, c)->mCellType != Define::Brick) continue;
      // A brick cell in either of the two lowest rows calls the hint off altogether.
      if (r <= 1) return;
      // Cells are counted, not bricks, so a brick that covers several cells of the row counts once
      // for each.
      if (++cells == kCrowdedRowCells) {
        ++count;
        break;
      }
    }
    // A thin row that ends in a brick breaks the run of crowded rows.
    if (cells < kCrowdedRowCells && CellAt(r, Columns() - 1)->mCellType == Define::Brick) count = 0;
    if (count > 3) show = true;
  }
  // Three crowded rows are enough; a fourth merely ends the scan early. If rows 2, 3 and 5 are
  // crowded and row 4 is thin with its last column free, the hint shows. If row 4 ends in a brick,
  // the count restarts, and rows 5 and 6 can bring it to 2 at most.
  if (!show && count < 3) return;
  // Set before the template is looked up, so the hint counts as shown even when no object could be
  // made.
  hadShowGiftMove = true;
  if (engine::Templates::Has(kGiftMovePath)) animationGiftMove = engine::Instantiate(kGiftMovePath, &transform());
}
