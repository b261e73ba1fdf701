/*
 * Asks whether to go on with a saved board and carries out the answer. needClearData starts as
 * true, so a close deletes the board unless BtnYes has cleared the flag first. Close reports the
 * choice to analytics and does the deleting, while the resuming itself waits in afterCloseCallback
 * until the prompt has closed.
 */
#include "screens/UITipStartOldGame.h"

#include "data/levels/DataLevelManager.h"
#include "data/records/DataBoardRecord.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

engine::SceneObject* BuildUITipStartOldGame() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipStartOldGame");
  auto* d = root->gameObject()->AddComponent<UITipStartOldGame>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {600, 520}, &title);
  title->SetText("Unfinished Game");
  engine::Text* text = Caption(Rect("Text", panel, {0.5f, 0.5f}, {0, 50}, {520, 140}), 34);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->SetText("Continue the game you left?");
  Button(Rect("Yes", panel, {0.5f, 0}, {110, 90}, {200, 100}), "Textures/UI/btn_green", "Yes",
         Call<UITipStartOldGame, &UITipStartOldGame::BtnYes>(d));
  // Has no action of its own: needClearData is still true when the prompt closes, and that is what
  // drops the board.
  d->mCloseBtn.emplace_back(
      Button(Rect("No", panel, {0.5f, 0}, {-110, 90}, {200, 100}), "Textures/UI/btn_gray", "No", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipStartOldGame", BuildUITipStartOldGame);

// Runs after the close and reads the level from the record again, so the record must still hold
// the board at that point.
void ResumeSavedBoard() {
  DataBoardRecord* record = DataBoardRecord::Instance();
  UIControl* control = UIControl::gUIControl;
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!record || !control || !levels) return;
  const int level = record->GetDataBoardRecord().currentLevel;
  const bool colorful = record->GetDataBoardRecord().isColorful;
  if (std::optional<LevelInfo> info = levels->GetLevelInfo(level, colorful)) control->SetCurrentGameLevel(level, *info);
  UIGameLevel* game = control->uiGameLevel;
  QovView* map = levelend::LevelMap("UITipStartOldGame");
  if (!game || !map) return;
  map->JumpTo(game);
  map->SetSonDialog(game);
}

}  // namespace

void UITipStartOldGame::BtnYes() {
  if (!TryLatchAction()) return;
  if (UIGameLevel* game = levelend::GameLevel()) game->isStartOldGame = true;
  // Must be set before Close, which reads it to decide between keeping and deleting the board.
  needClearData = false;
  afterCloseCallback = ResumeSavedBoard;
  Close(true);
}

void UITipStartOldGame::Close(bool playAnim) {
  if (DataBoardRecord* record = DataBoardRecord::Instance()) {
    const DataBoardRecordSave& save = record->GetDataBoardRecord();
    // Logged before the clearing because save is a reference into the record, not a copy. The
    // second argument is true when the board is kept.
    if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
      a->ContinueLevel(save.currentLevel, !needClearData, save.isColorful);
    if (needClearData) record->ClearBoardInfo();
  }
  UIFloatDialog::Close(playAnim);
}
