/*
 * Plays an area brick's sound and screen effect, then asks the board for the bricks of that area
 * and kills them one after another. FireArea picks the effect and the list, and KillVictims walks
 * the list. The deaths share one callback, which checks for a win and shows the score at the
 * source. Without a board the effect still plays, but no brick is killed.
 */
#include "pieces/AreaKill.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace pieces {

void FireArea(NewBrickParent* source, Area area) {
  if (Speaker::Instance) Speaker::Instance->PlayBomb();
  const engine::Vec3 at = source->transform().position();
  UIControl* control = UIControl::gUIControl;
  switch (area) {
    case Area::Around:
      if (control) control->ShowBomb(at);
      break;
    case Area::Row:
      if (control) control->ShowRowLaserEffect(at);
      break;
    case Area::Column:
      if (control) control->ShowColumnEffect(at);
      engine::Log::Write("isColumnBrick");
      break;
    case Area::Cross:
      if (control) control->ShowCrossLaserEffert(at);
      engine::Log::Write("isCrossBrick");
      break;
  }
  UIBoardLevel* board = source->Board();
  if (!board) return;
  const int row = source->mGridRow;
  const int column = source->mGridColumn;
  switch (area) {
    case Area::Around:
      return KillVictims(source, board->GetAroundBricks(row, column));
    case Area::Row:
      // The flag differs by area, false for the row and true for the column and the cross, in step
      // with the rule that a row laser spares locked bricks.
      return KillVictims(source, board->GetRowBricks(row, false));
    case Area::Column:
      return KillVictims(source, board->GetColumnBricks(column, true));
    case Area::Cross:
      return KillVictims(source, board->GetCrossBricks(row, column, true));
  }
}

void KillVictims(NewBrickParent* source, const std::vector<NewBrickParent*>& victims) {
  engine::Ref<UIBoardLevel> board(source->Board());
  const engine::Vec3 at = source->transform().position();
  // Holds the board weakly and the position by value, so it needs neither the source brick nor a
  // living board when it runs.
  auto checkPoint = [board, at] {
    UIBoardLevel* b = board.Get();
    if (!b) return;
    if (GameLevelLink* link = b->Link()) link->CheckGameWinAndSpeedUp();
    if (UIControl* control = UIControl::gUIControl) control->ShowFlyText(at, std::to_string(b->GetCurrentBreakBrickScore()));
  };
  // Victims can be destroyed by an earlier victim's own effect: hold them weakly.
  const std::vector<engine::Ref<NewBrickParent>> refs(victims.begin(), victims.end());
  for (const auto& r : refs) {
    NewBrickParent* victim = r.Get();
    // The source can appear in its own area's list and must not be killed again; the other tests
    // drop bricks that an earlier victim's chain has destroyed, killed or switched off since the
    // list was made.
    if (!victim || victim == source || victim->IsDead() || !victim->isActive) continue;
    victim->SetIsActive(false);
    victim->Death(checkPoint, true, true);
  }
}

}  // namespace pieces
