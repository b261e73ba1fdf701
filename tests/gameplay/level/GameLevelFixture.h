#pragma once
// The real in-game screen in a clean world: a 720 x 1280 canvas, the controller, the pools, and
// the screen from its template with its board, launcher and prop bar. A level is given as grid
// text; the finger is injected as screen points (y up, as the engine reads them).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/records/DataBoardRecord.h"
#include "data/records/DataUser.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Runner.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBall.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UILine.h"
#include "gameplay/UIShooterLevel.h"
#include "gameplay/WidgetPool.h"
#include "screens/UIControl.h"
#include "tests/support/HeadlessGame.h"

namespace leveltest {

class GameLevelTest : public testsupport::HeadlessGameTest {
 public:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    if (HasFatalFailure()) return;
    engine::Camera::main().Reset();
    engine::Camera::main().SetPixelSize(720, 1280);
    engine::EventSystem::Reset();
    engine::ScriptedInput::Reset();
    // The finger acts inside the next frame, right after the input is read for it.
    inputHook = engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, [this] {
      auto due = std::move(pending);
      pending.clear();
      for (auto& f : due) f();
    }, 0);

    engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1);
    canvas->UpdateLayout();
    control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
    control->canvas = canvas;
    control->canvasScaler = scaler;
    control->Publish();
    engine::SceneObject::Create("Speaker")->AddComponent<Speaker>();
    WidgetPool::Instance()->Init();
    screen = engine::Instantiate<UIGameLevel>("UIGameLevel", &canvas->transform());
    ASSERT_NE(screen, nullptr);
    control->uiGameLevel = screen;
    screen->InitWidgets();
    shooter = screen->mShooter;
    board = screen->mBoard;
  }

  void TearDown() override {
    engine::MainLoop::RemoveHook(inputHook);
    HeadlessGameTest::TearDown();
    engine::Camera::main().Reset();
  }

  // Grid text of the level record: rows joined by ",", cells by ";".
  static std::string GridText(const std::vector<std::vector<int>>& grid) {
    std::string out;
    for (size_t r = 0; r < grid.size(); ++r) {
      if (r) out += ",\n";
      for (size_t c = 0; c < grid[r].size(); ++c) out += (c ? ";" : "") + std::to_string(grid[r][c]);
    }
    return out;
  }

  // Sets the level on the controller and shows the screen on it (a new game unless resume).
  void Play(const std::vector<std::vector<int>>& types, const std::vector<std::vector<int>>& values, int balls,
            int level = 8, int columns = 11, int rows = 13, int target = 300, bool resume = false) {
    control->mGameLevelId = level;
    control->mGameColorful = 0;
    control->mGameLevelColumnCount = columns;
    control->mGameLevelRowCount = rows;
    control->mGameLevelBallCount = balls;
    control->mGameLevelTargetScore = target;
    control->mGameLevelBrickType = GridText(types);
    control->mGameLevelBrickValue = GridText(values);
    control->mGameLevelColorHex = "";
    control->mGameLevelScaleRate = 11.0f / static_cast<float>(columns);
    screen->isStartOldGame = resume;
    screen->Show(false);
    Frames(2);
  }

  // A board with nothing on it but one far-away brick, so a shot runs its course.
  void PlayEmpty(int balls, int level = 8) {
    std::vector<std::vector<int>> t(1, std::vector<int>(11, 0)), v(1, std::vector<int>(11, 0));
    t[0][0] = 1;
    v[0][0] = 1;
    Play(t, v, balls, level);
  }

  template <class Cond>
  static bool FramesUntil(Cond cond, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      engine::MainLoop::RunFrame();
    }
    return cond();
  }

  // Screen point (y up) of a world point.
  static engine::Vec2 ScreenOf(engine::Vec3 world) { return engine::Camera::main().WorldToScreenPoint(world).xy(); }
  engine::Vec2 LauncherScreen() const { return ScreenOf(shooter->mGun->position()); }
  // A screen point `pixels` away from the launcher at `degrees`.
  engine::Vec2 AimPoint(float degrees, float pixels = 300) const {
    const float r = degrees * engine::kDeg2Rad;
    return LauncherScreen() + engine::Vec2{std::cos(r), std::sin(r)} * pixels;
  }

  // Finger down and held a frame there; lifted there.
  void Down(engine::Vec2 at) { Next([at] { engine::Input::InjectPointerDown(at); }); }
  void Move(engine::Vec2 at) { Next([at] { engine::Input::InjectPointerMove(at); }); }
  void Up(engine::Vec2 at) { Next([at] { engine::Input::InjectPointerUp(at); }); }
  void Back() {
    Next([] { engine::Input::InjectKeyDown(engine::KeyCode::Escape); });
    Next([] { engine::Input::InjectKeyUp(engine::KeyCode::Escape); });
  }
  void Drag(engine::Vec2 to) {
    Down(to);
    Frames(1);
  }
  void Lift(engine::Vec2 at) {
    Up(at);
    Frames(1);
  }
  // Runs in the next frame, after the input is read; one frame per call.
  void Next(std::function<void()> f) {
    pending.push_back(std::move(f));
    if (pending.size() > 1) {
      auto last = std::move(pending.back());
      pending.pop_back();
      Frames(1);
      pending.push_back(std::move(last));
    }
  }
  void ShootAt(float degrees) {
    const engine::Vec2 p = AimPoint(degrees);
    Drag(p);
    Lift(p);
  }

  bool AllBallsBack() const { return !shooter->hadShootBall; }
  // How many log lines hold `part`.
  int Logged(std::string_view part) const { return CountLogged(part); }
  int Coins() const { return DataUser::Instance()->GetUserData().coins; }
  void SetCoins(int n) {
    DataUser* user = DataUser::Instance();
    user->ReduceUserCoins(user->GetUserData().coins);
    user->AddUserCoins(n);
  }
  std::string BallText() const { return shooter->mBallsNumText ? shooter->mBallsNumText->text() : ""; }

  // Keeps every ball in flight where it is (not a pause: the launcher does not know).
  void HoldBallsInFlight() {
    for (auto& b : shooter->mShootedBalls)
      if (b) b->Freeze();
  }

  std::vector<std::function<void()>> pending;
  engine::MainLoop::HookId inputHook{};
  engine::Canvas* canvas = nullptr;
  UIControl* control = nullptr;
  UIGameLevel* screen = nullptr;
  UIShooterLevel* shooter = nullptr;
  UIBoardLevel* board = nullptr;
};

}  // namespace leveltest
