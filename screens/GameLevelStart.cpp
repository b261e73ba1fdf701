// The game scene: the interface canvas and the ad canvas, the controller, the loading view and
// the full-screen views, and opening a level on the in-game screen. The controller's start-up
// loads the content and shows the first screen.
#include <cstdio>
#include <string>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameProgress.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneGraph.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/Speaker.h"
#include "framework/pictures/UISpritePool.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/WidgetPool.h"
#include "screens/UIControl.h"
#include "screens/UIQuest.h"
#include "screens/UISkin.h"
#include "screens/UIStore.h"
#include "screens/UIHome.h"
#include "screens/UILevel.h"
#include "screens/UILoadingScene.h"
#include "services/attribution/QovAppsFlyer.h"

namespace {

// The ad canvas draws over the game's.
constexpr int kAdCanvasOrder = 10;

// The level asked for on the command line, if any; false when there is no such level.
bool CommandLineLevel(std::optional<std::pair<int, bool>>& chosen) {
  const engine::AppConfig& config = engine::AppConfig::Current();
  if (config.level) chosen = std::make_pair(*config.level, false);
  else if (config.bonus) chosen = std::make_pair(*config.bonus, true);
  if (!chosen) return true;
  const int count = static_cast<int>(DataGameProgress::BuildColorfulLevelList().size());
  // Past the table a bonus number would quietly give bonus level 1.
  return chosen->first >= 1 && (!chosen->second || chosen->first <= count);
}

// --level and --bonus: the level plays from the first frame, as if chosen on the map and without
// a life; the start sequence builds the other views behind it.
void OpenAtOnce(UIControl* control, std::pair<int, bool> level) {
  DataLevelManager* levels = DataLevelManager::Instance();
  if (levels) {
    for (int c = 1; c <= DataGameProgress::menuCount; ++c) levels->LoadChapter(c);
    levels->LoadColorful();
    levels->LoadMode();
  }
  control->Publish();
  control->openedAtStart = true;
  if (WidgetPool* pool = WidgetPool::Instance()) pool->Init();
  if (UISpritePool* pictures = UISpritePool::Instance()) pictures->LoadSomeImage();
  if (control->uiGameLevel) control->uiGameLevel->InitWidgets();
  control->PlayLevel(level.first, level.second);
}

template <class T>
T* View(const char* name, engine::Canvas* canvas) {
  T* view = engine::Instantiate<T>(name, &canvas->transform());
  if (!view) engine::Log::Write(std::string("UIControl: the view ") + name + " did not build");
  return view;
}

engine::Canvas* NewCanvas(const char* name, engine::CanvasScaler*& scaler) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name);
  auto* canvas = o->AddComponent<engine::Canvas>();
  scaler = o->AddComponent<engine::CanvasScaler>();
  return canvas;
}

void BuildMainScene() {
  UIControl::levelRefused = false;
  std::optional<std::pair<int, bool>> chosen;
  if (!CommandLineLevel(chosen)) {
    std::fprintf(stderr, "plinkora: there is no %s level %d\n", chosen->second ? "bonus" : "main", chosen->first);
    engine::MainLoop::Quit();
    UIControl::levelRefused = true;
    return;
  }
  UIControl* control = nullptr;
  {
  engine::AwakeBatch batch;
  engine::CanvasScaler* scaler = nullptr;
  engine::CanvasScaler* adScaler = nullptr;
  engine::Canvas* canvas = NewCanvas("Canvas", scaler);
  engine::Canvas* adCanvas = NewCanvas("AdCanvas", adScaler);
  adCanvas->SetSortingOrder(kAdCanvasOrder);

  engine::SceneObject* controlObject = engine::SceneObject::Create("UIControl");
  control = controlObject->AddComponent<UIControl>();
  control->canvas = canvas;
  control->canvasScaler = scaler;
  control->adCanvas = adCanvas;
  control->adCanvasScaler = adScaler;
  engine::SceneObject::Create("Speaker")->AddComponent<Speaker>();
  // Attribution starts by itself with its object, apart from the services chain.
  engine::SceneObject::Create("QovAppsFlyer")->AddComponent<QovAppsFlyer>();

  control->uiHome = View<UIHome>("UIHome", canvas);
  control->uiLevel = View<UILevel>("UILevel", canvas);
  control->uiGameLevel = View<UIGameLevel>("UIGameLevel", canvas);
  control->uiQuest = View<UIQuest>("UIQuest", canvas);
  control->uiSkin = View<UISkin>("UISkin", canvas);
  control->uiStore = View<UIStore>("UIStore", canvas);
  control->uiLoadingScene = View<UILoadingScene>("UILoadingScene", canvas);
  }
  if (chosen) OpenAtOnce(control, *chosen);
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
