// The "level" and "board" sections of the state dump, while a board is laid out.
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

nlohmann::ordered_json UIBoardLevel::DumpLevel() const {
  UIControl* control = UIControl::gUIControl;
  GameLevelLink* link = Link();
  nlohmann::ordered_json j;
  j["level"] = control ? control->mGameLevelId : 0;
  j["colorful"] = control ? control->mGameColorful : 0;
  j["cols"] = Columns();
  j["rows"] = Rows();
  j["balls"] = control ? control->mGameLevelBallCount : 0;
  j["target"] = control ? control->mGameLevelTargetScore : 0;
  j["score"] = mCurrentScore;
  j["stars"] = GetLevelStar();
  j["shots"] = link ? link->ShotCount() : 0;
  j["ballsInFlight"] = link ? link->BallsInFlight() : 0;
  // Later tests override earlier ones: the link's own state, or "aim" without a link, gives way to
  // "won", and "lost" beats both.
  std::string state = link ? link->PlayState() : "aim";
  if (mWinGame) state = "won";
  if (IsLost() || (link && link->IsGameOver())) state = "lost";
  j["state"] = state;
  return j;
}

nlohmann::ordered_json UIBoardLevel::DumpBoard() const {
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  // Row 0, the lowest, is written first, and Rows() is itself a valid row index.
  for (int r = 0; r <= Rows(); ++r) {
    nlohmann::ordered_json row = nlohmann::ordered_json::array();
    for (int c = 0; c < Columns(); ++c) {
      const NewCell* cell = CellAt(r, c);
      NewParent* anchored = AnchorAt(r, c);
      NewParent* piece = anchored && !anchored->IsDead() ? anchored : nullptr;
      // A cell without a live anchor may lie under a piece anchored elsewhere. It then gives that
      // piece's row and column, so a large piece is written in full once and its other cells point
      // to it.
      if (!piece && cell && cell->shapeParent && !cell->shapeParent->IsDead()) {
        NewParent* cover = cell->shapeParent.Get();
        row.push_back({{"covered", {cover->mGridRow, cover->mGridColumn}}});
        continue;
      }
      if (!piece) {
        row.push_back(nullptr);
        continue;
      }
      // Props are not bricks, so the cast gives null and their hp and ice are written as 0.
      auto* brick = dynamic_cast<NewBrickParent*>(piece);
      row.push_back({{"code", piece->mShapeType},
                     {"hp", brick ? brick->mRank : 0},
                     {"ice", brick ? std::clamp(brick->GetEffectiveIceState(), 0, 3) : 0}});
    }
    cells.push_back(std::move(row));
  }
  nlohmann::ordered_json j;
  j["cols"] = Columns();
  // Counts the rows in cells: with Rows() at 12 this is 13. DumpLevel writes Rows() itself.
  j["rows"] = Rows() + 1;
  j["cells"] = std::move(cells);
  return j;
}
