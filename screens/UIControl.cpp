/*
 * Publishes the controller and keeps the fields of the level being played. SetCurrentGameLevel
 * fills them from a level record, and SetNextGameLevel works out the following entry of the mixed
 * normal and bonus sequence before handing it there. In editor mode the request is diverted to
 * SetEditorLevel, which calls back with the mode lifted. The remaining methods pass questions and
 * refreshes on to the views that are present.
 */
#include "screens/UIControl.h"

#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/StateDump.h"
#include "screens/EditorLink.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIHome.h"
#include "screens/UILevel.h"
#include "screens/UITipColorfulGameLevel.h"

namespace {

int ParseOr(const std::string& text, int fallback) { return LevelRecord::ParseInt(text).value_or(fallback); }

// A record shorter than expected reads as empty fields instead of running past its end.
std::string Field(const LevelInfo& info, size_t i) { return i < info.size() ? info[i] : std::string(); }

}  // namespace

void UIControl::Publish() {
  gUIControl = this;
  engine::Ref<UIControl> self(this);
  // The sections capture a Ref and test it, so a dump taken once the controller is gone gives
  // empty JSON.
  engine::StateDump::AddSection("screen", [self] { return self ? self->DumpScreen() : nlohmann::ordered_json(); });
  engine::StateDump::AddSection("records", [self] { return self ? self->DumpRecords() : nlohmann::ordered_json(); });
}

void UIControl::OnDestroy() {
  // A controller that is no longer the published one must leave its successor's pointer and dump
  // sections alone.
  if (gUIControl != this) return;
  gUIControl = nullptr;
  engine::StateDump::RemoveSection("screen");
  engine::StateDump::RemoveSection("records");
}

void UIControl::SetCurrentGameLevel(int id, const LevelInfo& levelinfo) {
  mGameMode = 1;
  if (isEditorMode) {
    // Whatever was asked for (a tile, a retry, the next level), test play plays the editor's level.
    SetEditorLevel();
    return;
  }
  mGameLevelId = id;
  mGameColorful = ParseOr(Field(levelinfo, LevelRecord::Colorful), 0);
  mGameLevelColumnCount = ParseOr(Field(levelinfo, LevelRecord::Columns), 0);
  mGameLevelRowCount = ParseOr(Field(levelinfo, LevelRecord::Rows), 0);
  mGameLevelBallCount = ParseOr(Field(levelinfo, LevelRecord::Balls), 0);
  mGameLevelTargetScore = ParseOr(Field(levelinfo, LevelRecord::TargetScore), 0);
  mGameLevelBrickType = Field(levelinfo, LevelRecord::TypeGrid);
  mGameLevelBrickValue = Field(levelinfo, LevelRecord::ValueGrid);
  mGameLevelColorHex = Field(levelinfo, LevelRecord::ColorGrid);
  if (mGameLevelColumnCount <= 0) {
    // The readers refuse such records; keep the board drawable all the same.
    engine::Log::Write("UIControl: level " + std::to_string(id) + " has no columns");
    mGameLevelScaleRate = 1.0f;
    return;
  }
  // Cells shrink as columns grow: 11 columns give 1, 22 give 0.5.
  mGameLevelScaleRate = kBoardColumns / static_cast<float>(mGameLevelColumnCount);
}

void UIControl::SetEditorLevel() {
  const std::string text = EditorLink::GetCacheString ? EditorLink::GetCacheString() : std::string();
  LevelInfo fields = LevelRecord::Split(text);
  // Lifted for the nested call, which would otherwise divert back here without end.
  isEditorMode = false;
  SetCurrentGameLevel(kEditorLevelId, fields);
  isEditorMode = true;
  if (DataGameProgress* progress = DataGameProgress::Instance()) progress->TestForEditorMode();
}

bool UIControl::SetNextGameLevel() {
  DataGameProgress* progress = DataGameProgress::Instance();
  const std::vector<int32_t> bonus = progress ? progress->GetColorfulLevelList() : std::vector<int32_t>{};
  int next = 0;
  bool nextIsBonus = false;
  bool result = true;
  if (mGameColorful != 0) {
    const int c = mGameLevelId;
    // The list holds each bonus level's place in the common sequence. With places 5 and 10, bonus
    // 2 is followed by normal level 10 - 2 + 1 = 9. A bonus number outside the list leads to level
    // 1.
    const int p = c >= 1 && c <= static_cast<int>(bonus.size()) ? bonus[static_cast<size_t>(c - 1)] : c;
    next = p - c + 1;
    const DataLevelSave* save = progress ? progress->GetDataLevelSave(next) : nullptr;
    result = !(save && save->levelState == LevelState::isFinish);
  } else {
    // i is the place of the following entry in the common sequence, while next is its normal
    // number. With bonus places 5 and 10, level 8 starts with i at 9, passing the first bonus
    // makes it 10, and that is bonus 2.
    int i = mGameLevelId + 1;
    next = mGameLevelId + 1;
    for (size_t j = 0; j < bonus.size(); ++j) {
      const int a = bonus[j];
      if (i < a - 1) continue;
      if (i == a) {
        next = static_cast<int>(j) + 1;
        nextIsBonus = true;
        break;
      }
      ++i;
    }
  }
  DataLevelManager* levels = DataLevelManager::Instance();
  std::optional<LevelInfo> info = levels ? levels->GetLevelInfo(next, nextIsBonus) : std::nullopt;
  if (info) {
    SetCurrentGameLevel(next, *info);
  } else {
    engine::Log::Write("UIControl: no record for level " + std::to_string(next));
    // Without a record only the id and the kind move on; the grids and counts keep their earlier
    // values.
    mGameLevelId = next;
    mGameColorful = nextIsBonus ? 1 : 0;
  }
  return result;
}

std::optional<std::vector<int32_t>> UIControl::GetRowBrickType(int row) const {
  // The bonus dialog is asked first, so it answers when both are held.
  if (auto* bonus = dynamic_cast<UITipGameLevel*>(uiTipColorfulGameLevel.Get())) return bonus->GetRowBrickType(row);
  if (auto* normal = dynamic_cast<UITipGameLevel*>(uiTipGameLevel.Get())) return normal->GetRowBrickType(row);
  return std::nullopt;
}

void UIControl::RefreshColorLevelButton() {
  if (auto* bonus = dynamic_cast<UITipColorfulGameLevel*>(uiTipColorfulGameLevel.Get())) bonus->RefreshButton();
}

void UIControl::UpdateCionsCount() {
  if (uiGameLevel) uiGameLevel->UpdateCoinsNum();
  if (uiHome) uiHome->UpdateCoinsNum();
  if (UILevel* map = GetLevelView()) map->UpdateCoinsNum();
}

