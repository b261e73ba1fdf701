// Opening a level on the in-game screen, and the game scene as it stands until the start-up
// sequence and the level map come: the interface canvas, the controller, the level content, the
// pools and the in-game screen, opening the level chosen on the command line, else the player's
// current level (level 1 for a new player) without taking a life.
#include <cstdio>
#include <string>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameProgress.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/Speaker.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/WidgetPool.h"
#include "screens/UIControl.h"

namespace {

// The canvas matches the width on screens narrower than 0.56251 (width / height), else the height.
constexpr float kMatchWidthBelow = 0.56251f;
constexpr int kTargetFrameRate = 60;

bool LoadContent() {
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!levels) return false;
  bool ok = true;
  for (int c = 1; c <= DataGameProgress::menuCount; ++c) ok = levels->LoadChapter(c) && ok;
  ok = levels->LoadColorful() && ok;
  ok = levels->LoadMode() && ok;
  return ok;
}

// The level the run opens: the command line's, else the first one the player has not finished.
std::pair<int, bool> ChosenLevel() {
  const engine::AppConfig& config = engine::AppConfig::Current();
  if (config.level) return {*config.level, false};
  if (config.bonus) return {*config.bonus, true};
  DataGameProgress* progress = DataGameProgress::Instance();
  int level = 1;
  if (progress)
    while (level < DataGameProgress::levelCount) {
      const DataLevelSave* save = progress->GetDataLevelSave(level);
      if (!save || save->levelState != LevelState::isFinish) break;
      ++level;
    }
  return {level, false};
}

void BuildMainScene() {
  UIControl::levelRefused = false;
  engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  const engine::Camera& cam = engine::Camera::main();
  const float aspect = static_cast<float>(cam.pixelWidth()) / static_cast<float>(cam.pixelHeight());
  scaler->SetMatchWidthOrHeight(aspect < kMatchWidthBelow ? 0.0f : 1.0f);
  canvas->UpdateLayout();

  engine::SceneObject* controlObject = engine::SceneObject::Create("UIControl");
  auto* control = controlObject->AddComponent<UIControl>();
  control->canvas = canvas;
  control->canvasScaler = scaler;
  control->Publish();
  engine::SceneObject* speaker = engine::SceneObject::Create("Speaker");
  speaker->AddComponent<Speaker>();

  if (!LoadContent()) engine::Log::Write("UIControl: some level content did not load");
  if (WidgetPool* pool = WidgetPool::Instance()) pool->Init();

  UIGameLevel* screen = engine::Instantiate<UIGameLevel>("UIGameLevel", &canvas->transform());
  if (!screen) {
    engine::Log::Write("UIControl: the in-game screen did not build");
    return;
  }
  control->uiGameLevel = screen;
  screen->InitWidgets();

  const auto [id, colorful] = ChosenLevel();
  if (!control->PlayLevel(id, colorful)) {
    std::fprintf(stderr, "plinkora: there is no %s level %d\n", colorful ? "bonus" : "main", id);
    engine::MainLoop::Quit();
    UIControl::levelRefused = true;
  }
}

[[maybe_unused]] const bool registered = [] {
  engine::SceneManager::Register("MainScene", BuildMainScene);
  return true;
}();

}  // namespace

bool UIControl::PlayLevel(int id, bool colorful) {
  DataLevelManager* levels = DataLevelManager::Instance();
  const int bonusCount = levels ? static_cast<int>(levels->allColorfulLevelInfo.size()) : 0;
  // Past the table a bonus number would quietly give bonus level 1.
  if (id < 1 || (colorful && id > bonusCount)) {
    engine::Log::Write("UIControl: no " + std::string(colorful ? "bonus" : "main") + " level " + std::to_string(id));
    return false;
  }
  std::optional<LevelInfo> info = levels ? levels->GetLevelInfo(id, colorful) : std::nullopt;
  if (!info || !uiGameLevel) return false;
  SetCurrentGameLevel(id, *info);
  DataBoardRecord* record = DataBoardRecord::Instance();
  const auto types = DataLevelManager::SplitStrAndChangeToListInt(mGameLevelBrickType);
  const int levelRows = types ? static_cast<int>(types->size()) : 0;
  if (record && record->IsExictBoardData() && record->GetDataBoardRecord().currentLevel == id &&
      record->GetDataBoardRecord().isColorful == colorful &&
      record->CheckBoardFitLevel(mGameLevelColumnCount, mGameLevelRowCount, levelRows))
    uiGameLevel->isStartOldGame = true;
  uiGameLevel->Show(false);
  return true;
}
