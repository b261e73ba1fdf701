#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "data/levels/DataLevelManager.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UIShooterLevel.h"
#include "gameplay/WidgetPool.h"
#include "pieces/NewBrickIronFixedClose.h"
#include "pieces/NewBrickIronFixedOpen.h"
#include "pieces/NewBrickIronUnFixedClose.h"
#include "pieces/NewBrickIronUnFixedOpen.h"
#include "screens/UIControl.h"
#include "tools/levelbot/LevelBot.h"

namespace levelbot {
namespace {

// The fan of first aims, degrees from the right wall; the launcher takes 6 to 174.
constexpr float kFirstAim = 10.0f;
constexpr float kAimStep = 20.0f;
constexpr int kFanSize = 9;
// Refinement around the best of the fan, halfway to its neighbours and a quarter of the way.
constexpr float kRefine[] = {-10.0f, 10.0f, -5.0f, 5.0f};
// Rows next to the dead line that a good player keeps clear.
constexpr int kLowRows = 3;
// A shot still running after this long has balls stuck in a loop: a player presses the recall.
constexpr double kRecallAfterSeconds = 60.0;
// And one that does not end even then is called back by the launcher itself.
constexpr double kGiveUpAfterSeconds = 240.0;
// The level is built as the game builds it on this screen.
constexpr int kScreenWidth = 720, kScreenHeight = 1280;

uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

// Hit points on the board plus those of the rows still to enter.
long long HitPointsLeft(const UIBoardLevel& board) {
  long long hp = 0;
  for (int r = 0; r <= board.Rows(); ++r)
    for (int c = 0; c < board.Columns(); ++c)
      if (auto* brick = dynamic_cast<NewBrickParent*>(board.AnchorAt(r, c)); brick && !brick->IsDead())
        hp += std::max(0, brick->mRank);
  const auto& types = board.mBoardAllBrickList;
  const auto& values = board.mBoardAllValueList;
  for (int c = 0; c < board.Columns() && c < static_cast<int>(board.mBoardIndexList.size()); ++c)
    for (size_t k = static_cast<size_t>(std::max(0, board.mBoardIndexList[static_cast<size_t>(c)] + 1));
         k < types.size() && k < values.size(); ++k)
      if (static_cast<size_t>(c) < types[k].size() && static_cast<size_t>(c) < values[k].size() &&
          types[k][static_cast<size_t>(c)] != 0)
        hp += std::max(0, values[k][static_cast<size_t>(c)]);
  return hp;
}

// Whether a outcome is the better shot: a win, then not a loss, then the most damage, then the
// fewest bricks near the bottom, then the higher score; the earlier aim on a tie.
bool Better(const ShotOutcome& a, const ShotOutcome& b) {
  if (a.won != b.won) return a.won;
  if (a.lost != b.lost) return !a.lost;
  if (a.won) return a.score > b.score;
  if (a.hpLeft != b.hpLeft) return a.hpLeft < b.hpLeft;
  if (a.lowBricks != b.lowBricks) return a.lowBricks < b.lowBricks;
  return a.score > b.score;
}

// The launcher takes the next aim: no ball out or coming back, the board still. (The screen's
// play state says the same but counts the balls in flight, which costs more every frame.)
// The lock flag of a lock brick, none for other pieces.
bool* LockFlag(NewParent* piece) {
  if (auto* b = dynamic_cast<NewBrickIronFixedClose*>(piece)) return &b->isLocked;
  if (auto* b = dynamic_cast<NewBrickIronFixedOpen*>(piece)) return &b->isLocked;
  if (auto* b = dynamic_cast<NewBrickIronUnFixedClose*>(piece)) return &b->isLocked;
  if (auto* b = dynamic_cast<NewBrickIronUnFixedOpen*>(piece)) return &b->isLocked;
  return nullptr;
}

bool Settled(const UIGameLevel& screen) {
  const UIShooterLevel* s = screen.mShooter;
  return !screen.GetBoardMoving() && s && !s->hadShootBall && s->mShootedBalls.empty() && s->mRecycleBalls.empty();
}

bool Ended(const UIGameLevel& screen) { return screen.GetBoardWinGame() || screen.mGameOver; }

}  // namespace

LevelPlayer::LevelPlayer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
  // The store writes at every turn end; a memory-backed folder keeps that off the disk.
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  folder_ = (base / ("plinkora-levelbot-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder_);
  engine::AppConfig& config = engine::AppConfig::Current();
  config.dataDir = folder_;
  if (!assetsDir_.empty()) config.assetsDir = assetsDir_;
  config.headless = true;
  config.editor = false;
  engine::Log::SetEnabled(false);
  engine::MainLoop::SetVirtualClock(true);
  engine::Tweens::EnsureHooked();
}

LevelPlayer::~LevelPlayer() {
  engine::MainLoop::ResetWorld();
  engine::Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool LevelPlayer::BuildWorld() {
  engine::MainLoop::ResetWorld();
  engine::Prefs::Close();
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(folder_) / "prefs.db", ec);
  if (!engine::Prefs::Open((std::filesystem::path(folder_) / "prefs.db").string())) return false;
  engine::Time::SetTimeScale(1);
  engine::Camera::main().SetPixelSize(kScreenWidth, kScreenHeight);
  engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetMatchWidthOrHeight(1);
  canvas->UpdateLayout();
  control_ = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
  control_->canvas = canvas;
  control_->canvasScaler = scaler;
  control_->Publish();
  WidgetPool::Instance()->Init();
  screen_ = engine::Instantiate<UIGameLevel>("UIGameLevel", &canvas->transform());
  if (!screen_ || !screen_->mBoard || !screen_->mShooter) return false;
  control_->uiGameLevel = screen_;
  screen_->InitWidgets();
  return true;
}

bool LevelPlayer::Retarget(LevelReport& report) {
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!allLoaded_) {
    if (!BuildWorld() || !(levels = DataLevelManager::Instance())) return false;
    for (int c = 1; c <= 10; ++c) levels->LoadChapter(c);
    levels->LoadColorful();
    allLoaded_ = true;
  }
  std::optional<LevelInfo> info = levels ? levels->GetLevelInfo(report.level, report.bonus) : std::nullopt;
  if (!info) return false;
  control_->SetCurrentGameLevel(report.level, *info);
  report.target = control_->mGameLevelTargetScore;
  if (report.won) {
    screen_->mBoard->mCurrentScore = report.score;
    report.stars = screen_->mBoard->GetLevelStar();
  }
  return true;
}

bool LevelPlayer::Start(int level, bool bonus, uint32_t seed) {
  level_ = level;
  bonus_ = bonus;
  allLoaded_ = false;
  if (!BuildWorld()) return false;
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!levels) return false;
  const bool loaded = bonus ? levels->LoadColorful() : levels->LoadChapter((level - 1) / 100 + 1);
  if (!loaded) return false;
  std::optional<LevelInfo> info = levels->GetLevelInfo(level, bonus);
  if (!info) return false;
  engine::Random::InitState(Mix(seed, static_cast<uint32_t>(level) * 2u + (bonus ? 1u : 0u)));
  control_->SetCurrentGameLevel(level, *info);
  screen_->isStartOldGame = false;
  screen_->Show(false);
  for (int i = 0; i < 2; ++i) engine::MainLoop::RunFrame();
  if (!Settled(*screen_)) return false;
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return false;
  start_ = {record->GetDataBoardRecord(), {}};
  start_.record.shootPosition = screen_->mShooter->mBall->position();
  return true;
}

void LevelPlayer::Restore(const BoardState& from) {
  // The resume path of the game: the board torn down, the saved one laid out again.
  screen_->GameGiveUp();
  DataBoardRecord::Instance()->GetDataBoardRecord() = from.record;
  screen_->StartOldGame();
  for (const BoardState::Lock& lock : from.locks)
    if (bool* flag = LockFlag(screen_->mBoard->AnchorAt(lock.row, lock.column))) *flag = lock.locked;
  // The old pieces leave the world at the end of this frame.
  engine::MainLoop::RunFrame();
}

ShotOutcome LevelPlayer::Measure(float angle, int balls, double simulated) {
  ShotOutcome out;
  out.angle = angle;
  out.balls = balls;
  out.simulated = simulated;
  const UIBoardLevel& board = *screen_->mBoard;
  out.won = screen_->GetBoardWinGame();
  out.lost = !out.won && screen_->mGameOver;
  out.score = board.mCurrentScore;
  out.stars = board.GetLevelStar();
  out.hpLeft = HitPointsLeft(board);
  out.lowestRow = board.Rows();
  for (int r = 0; r <= board.Rows(); ++r)
    for (int c = 0; c < board.Columns(); ++c) {
      auto* brick = dynamic_cast<NewBrickParent*>(board.AnchorAt(r, c));
      if (!brick || brick->IsDead()) continue;
      if (const bool* locked = LockFlag(brick)) out.end.locks.push_back({r, c, *locked});
      if (brick->isFixed) continue;
      out.lowestRow = std::min(out.lowestRow, r);
      if (r <= kLowRows) out.lowBricks += kLowRows + 1 - r;
    }
  if (!out.won && !out.lost) {
    out.end.record = DataBoardRecord::Instance()->GetDataBoardRecord();
    // The record keeps where this shot left from; the next leaves from where the balls came back.
    out.end.record.shootPosition = screen_->mShooter->mBall->position();
  }
  return out;
}

ShotOutcome LevelPlayer::Try(const BoardState& from, float angle, uint32_t shotSeed) {
  Restore(from);
  engine::Random::InitState(shotSeed);
  UIShooterLevel* shooter = screen_->mShooter;
  const int balls = screen_->mGetCurrentBallsNum();
  const double t0 = engine::Time::time();
  shooter->ReadyToShoot(angle);
  shooter->Shoot(angle);
  bool recalled = false, forced = false;
  for (;;) {
    engine::MainLoop::RunFrame();
    if (Ended(*screen_) || Settled(*screen_)) break;
    const double running = engine::Time::time() - t0;
    if (!recalled && running > kRecallAfterSeconds && screen_->canFallDownBall) {
      recalled = true;
      screen_->FallDownBalls();
    } else if (!forced && running > kGiveUpAfterSeconds) {
      forced = true;
      shooter->FallDown(false);
    } else if (running > 2 * kGiveUpAfterSeconds) {
      ShotOutcome stuck = Measure(angle, balls, running);
      stuck.lost = true;
      return stuck;
    }
  }
  return Measure(angle, balls, engine::Time::time() - t0);
}

std::vector<ShotOutcome> LevelPlayer::Candidates(const BoardState& from, uint32_t shotSeed) {
  std::vector<ShotOutcome> tried;
  for (int i = 0; i < kFanSize; ++i) {
    tried.push_back(Try(from, kFirstAim + kAimStep * static_cast<float>(i), shotSeed));
    if (tried.back().won) return tried;
  }
  const float best = std::min_element(tried.begin(), tried.end(), Better)->angle;
  if (!std::min_element(tried.begin(), tried.end(), Better)->won)
    for (float d : kRefine) {
      const float a = std::clamp(best + d, UIShooterLevel::kMinAim, UIShooterLevel::kMaxAim);
      if (std::none_of(tried.begin(), tried.end(), [a](const ShotOutcome& o) { return std::fabs(o.angle - a) < 0.5f; }))
        tried.push_back(Try(from, a, shotSeed));
    }
  return tried;
}

std::optional<LevelReport> LevelPlayer::Play(int level, bool bonus, uint32_t seed) {
  if (!Start(level, bonus, seed)) return std::nullopt;
  LevelReport report;
  report.bonus = bonus;
  report.level = level;
  report.target = control_->mGameLevelTargetScore;
  report.margin = screen_->mBoard->Rows();
  BoardState board = start_;
  for (int shot = 1; shot <= maxShots; ++shot) {
    const uint32_t shotSeed = Mix(Mix(seed, static_cast<uint32_t>(level) * 2u + (bonus ? 1u : 0u)), static_cast<uint32_t>(shot));
    std::vector<ShotOutcome> tried = Candidates(board, shotSeed);
    ShotOutcome& best = *std::min_element(tried.begin(), tried.end(), Better);
    report.shots = shot;
    report.balls += best.balls;
    if (trace)
      std::fprintf(stderr, "%s %d shot %d: aim %.1f of %zu, balls %d, hp left %lld, lowest row %d, score %d%s\n",
                   bonus ? "bonus" : "main", level, shot, best.angle, tried.size(), best.balls, best.hpLeft,
                   best.lowestRow, best.score, best.won ? ", won" : best.lost ? ", lost" : "");
    report.score = best.score;
    if (best.won) {
      report.won = true;
      report.stars = best.stars;
      return report;
    }
    if (best.lost) break;
    report.margin = std::min(report.margin, best.lowestRow);
    board = std::move(best.end);
  }
  report.won = false;
  report.margin = 0;
  report.stars = 0;
  return report;
}

}  // namespace levelbot
