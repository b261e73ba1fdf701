/*
 * Runs a shot from aim to return. SetUpBalls fills mBalls from the pool; Update turns the held
 * finger into an angle and, on release, Shoot starts a fixed-step feed. A fed ball moves from
 * mBalls to mShootedBalls; on its return GoNextFloor also lists it in mRecycleBalls and slides it
 * to the first ball back. The end of the slide takes it out of mShootedBalls, and once that list
 * and mBalls are both empty, EndShot advances or restores the board and refills the queue.
 * hadShootBall blocks aiming from release until then.
 */
#include "gameplay/UIShooterLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/records/DataBoardRecord.h"
#include "data/records/DataTheme.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenComponent.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UILine.h"
#include "gameplay/WidgetPool.h"
#include "screens/UIControl.h"

namespace {

// A ball this far outside the walls (board units) has escaped them.
constexpr float kStrayMargin = 40.0f;

// One row of the special-ball table: the counters that feed it, its kind and power.
struct SpecialRow {
  // Pointers to members let one table drive the queue filling, the reset for a new game and the
  // clearing of the added counts. A new special ball needs a row here and also its own lines in
  // the save and restore methods, which don't use the table.
  int32_t UIShooterLevel::*level;
  int32_t UIShooterLevel::*added;
  int kind;
  int power;
};

// In the order the queue is filled.
constexpr SpecialRow kSpecialRows[] = {
    {&UIShooterLevel::mBoomPowerNum, &UIShooterLevel::mAddBoomPowerNum, 7, 1},
    {&UIShooterLevel::mBoomThreeNum, &UIShooterLevel::mAddBoomThreeNum, 6, 1},
    {&UIShooterLevel::mBoomNum, &UIShooterLevel::mAddBoomNum, 5, 1},
    {&UIShooterLevel::mSnowNum, &UIShooterLevel::mAddSnowNum, 4, 1},
    {&UIShooterLevel::mLaserCrossNum, &UIShooterLevel::mAddLaserCrossNum, 3, 1},
    {&UIShooterLevel::mLaserRowNum, &UIShooterLevel::mAddLaserRowNum, 2, 1},
    {&UIShooterLevel::mLaserColumnNum, &UIShooterLevel::mAddLaserColumnNum, 1, 1},
    {&UIShooterLevel::mAroundHitNum, &UIShooterLevel::mAddAroundHitNum, 8, 1},
    {&UIShooterLevel::mFourPowerNum, &UIShooterLevel::mAddFourPowerNum, 0, 4},
    {&UIShooterLevel::mThreePowerNum, &UIShooterLevel::mAddThreePowerNum, 0, 3},
    {&UIShooterLevel::mTwoPowerNum, &UIShooterLevel::mAddTwoPowerNum, 0, 2},
};

bool Contains(const std::vector<engine::Ref<NewBall>>& list, const NewBall* ball) {
  return std::any_of(list.begin(), list.end(), [ball](const engine::Ref<NewBall>& b) { return b.Get() == ball; });
}

// Drops dead references along with the given ball, so a destroyed ball can't keep the list from
// becoming empty.
void Remove(std::vector<engine::Ref<NewBall>>& list, const NewBall* ball) {
  std::erase_if(list, [ball](const engine::Ref<NewBall>& b) { return b.Get() == ball || !b; });
}

WidgetPool* Pool() { return WidgetPool::Instance(); }

void Recycle(NewBall* ball) {
  if (!ball) return;
  if (WidgetPool* pool = Pool()) pool->RecycleBall(ball);
}

}  // namespace

// The angle is first brought into [0, 360), then split at the hidden sector. For example, -30
// becomes 330 and gives 6, 200 gives 174, and 270 gives no aim.
std::optional<float> UIShooterLevel::ClampAim(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360.0f;
  if (a < kMinAim || a >= kHiddenTo) return kMinAim;
  if (a > kMaxAim && a <= kHiddenFrom) return kMaxAim;
  // The two clamps above have taken the rest of the lower half, so what is left over 180 lies
  // strictly between kHiddenFrom and kHiddenTo.
  if (a > 180.0f) return std::nullopt;
  return a;
}

std::string UIShooterLevel::BallText(int ballcount, int extraball) {
  if (ballcount == 0) return "";
  if (extraball == 0) return "x" + std::to_string(ballcount);
  return "x" + std::to_string(ballcount) + "(+" + std::to_string(extraball) + ")";
}

void UIShooterLevel::Awake() {
  if (mDoubleLife) mDoubleLife->SetActive(false);
  if (mLine) mLine->Init();
}

float UIShooterLevel::BallSpeed() const {
  UIControl* control = UIControl::gUIControl;
  return static_cast<float>(control ? control->mBallSpeed : UIControl::kBallSpeed);
}

// Angles are in degrees, counted from the positive x axis, so 90 sends a ball straight up at full
// BallSpeed.
engine::Vec2 UIShooterLevel::Velocity(float angle) const {
  const float r = angle * engine::kDeg2Rad;
  return engine::Vec2{std::cos(r), std::sin(r)} * BallSpeed();
}

void UIShooterLevel::UpdateBallText(int ballcount, int extraball) {
  if (mBallsNumText) mBallsNumText->SetText(BallText(ballcount, extraball));
}

void UIShooterLevel::SetShooterPositionY() {
  DataTheme* theme = DataTheme::Instance();
  const int size = theme ? theme->GetBallSize() : DataTheme::BallSize1;
  float y = 0;
  if (size == DataTheme::BallSize1) y = 20.0f;
  else if (size == DataTheme::BallSize2) y = 22.5f;
  else if (size == DataTheme::BallSize3) y = 25.0f;
  else return;
  transform().SetLocalPosition({0, y, 0});
}

// The counts must be zeroed before SetUpBalls, which reads them to choose the kinds of the queued
// balls. The save comes last, so the record holds the cleared counts.
void UIShooterLevel::StarNewGame() {
  DataTheme* theme = DataTheme::Instance();
  currentBallSkin = theme ? theme->GetCurrentThemeId() : 0;
  if (UIControl* control = UIControl::gUIControl;
      control && mBallFace && currentBallSkin >= 0 && currentBallSkin < static_cast<int>(control->mSkins.size()))
    mBallFace->SetSprite(control->mSkins[static_cast<size_t>(currentBallSkin)]);
  SetShooterPositionY();
  if (mLine) {
    mLine->Close();
    mLine->UpdateCircleRadius();
  }
  UpdateBallText(mGameLevel ? mGameLevel->mGetCurrentBallsNum() : 0,
                 mGameLevel && mGameLevel->isAddedBallsOnStart ? kExtraBalls : 0);
  mPause = mReady = isClickToPoint = hadShootBall = isFallingDown = false;
  for (const SpecialRow& row : kSpecialRows) this->*row.level = this->*row.added = 0;
  // The two close calls rely on their own flags, which the line of resets above leaves alone.
  // Clearing those flags first would make the calls return early and leave the double time scale
  // or the pulse on.
  CloseSpeedUp();
  CloseFallDown();
  if (mBall) mBall->SetLocalPosition({0, 0, 0});
  if (mGun) mGun->SetLocalPosition({0, 0, 0});
  shots_ = 0;
  strayLogged_ = 0;
  SetUpBalls();
  SaveSpecialBallNum();
}

// Unlike a new game, this takes the special counts and the launcher's place from the record. The
// counts are loaded before SetUpBalls, so the queue gets the saved kinds.
void UIShooterLevel::StartOldGame() {
  DataTheme* theme = DataTheme::Instance();
  currentBallSkin = theme ? theme->GetCurrentThemeId() : 0;
  if (UIControl* control = UIControl::gUIControl;
      control && mBallFace && currentBallSkin >= 0 && currentBallSkin < static_cast<int>(control->mSkins.size()))
    mBallFace->SetSprite(control->mSkins[static_cast<size_t>(currentBallSkin)]);
  if (mLine) {
    mLine->Close();
    mLine->UpdateCircleRadius();
  }
  SetShooterPositionY();
  SetSavedSpecialBallNum();
  UpdateBallText(mGameLevel ? mGameLevel->mGetCurrentBallsNum() : 0,
                 mGameLevel && mGameLevel->isAddedBallsOnStart ? kExtraBalls : 0);
  mPause = mReady = isClickToPoint = hadShootBall = isFallingDown = false;
  CloseSpeedUp();
  CloseFallDown();
  shots_ = 0;
  strayLogged_ = 0;
  if (mBall && mGun) {
    DataBoardRecord* record = DataBoardRecord::Instance();
    const engine::Vec3 p = record ? record->GetShootPosition() : mBall->position();
    mBall->SetPosition({p.x, p.y, 0});
    // The saved point is in world space, but the ball face must sit on the launcher's own
    // baseline. The world position is set first to obtain the matching local x, then local y is
    // forced to 0 and the gun is put on the same spot.
    const engine::Vec3 local = mBall->localPosition();
    mBall->SetLocalPosition({local.x, 0, local.z});
    mGun->SetLocalPosition(mBall->localPosition());
  }
  SetUpBalls();
}

bool UIShooterLevel::AimBlocked() const {
  const UIGameLevel* g = mGameLevel;
  // hadShootBall too: before the first ball leaves, a second release would start a second feed.
  return hadShootBall || !mShootedBalls.empty() || !mRecycleBalls.empty() || mPause || !g || g->GetPauseState() || g->GetBoardMoving() ||
         g->GetBoardWinGame() || g->mGameOver;
}

// Setting beginDragPosition back to zero matters: Update reads (0, 0) as "no start yet" and takes
// the gun's position afresh on the next aim.
void UIShooterLevel::EndTouch() {
  if (mLine) mLine->Close();
  beginDragPosition = {0, 0};
  endDragPosition = {0, 0};
  mReady = false;
  isClickToPoint = false;
}

void UIShooterLevel::Update() {
  if (!mGameLevel || mGameLevel->IsMaskShown()) return;
  const bool began = engine::Input::GetMouseButtonDown(0);
  const bool lifted = engine::Input::GetMouseButtonUp(0);
  const bool down = engine::Input::GetMouseButton(0);
  if (AimBlocked()) {
    // A release while blocked still clears the touch, so a press begun earlier can't fire once
    // aiming opens again.
    if (lifted) EndTouch();
    return;
  }
  // Aiming needs a press that began while unblocked. A finger already held down when the block
  // lifts does nothing until it is pressed again.
  if (began) isClickToPoint = true;
  if ((down || lifted) && isClickToPoint) {
    const engine::Vec2 screen = engine::Input::mousePosition().xy();
    const engine::Vec3 world = engine::Camera::main().ScreenToWorldPoint({screen.x, screen.y, kTouchDepth});
    endDragPosition = world.xy();
    // A missing marker becomes a limit far out of reach, so that side of the touch band is open.
    const float lower = bottomMovePosition ? bottomMovePosition->position().y : -1e9f;
    const float upper = topMovePosition ? topMovePosition->position().y : 1e9f;
    // Outside the band the line is closed and the method returns before Shoot, so lifting the
    // finger there fires nothing.
    if (world.y <= lower || world.y >= upper) {
      if (mLine && mLine->GetActiveSelf()) mLine->Close();
      return;
    }
    if (beginDragPosition.x == 0 && beginDragPosition.y == 0 && mGun) beginDragPosition = mGun->position().xy();
    mReady = true;
    const engine::Vec2 d = endDragPosition - beginDragPosition;
    ReadyToShoot(std::atan2(d.y, d.x) * engine::kRad2Deg);
    // ReadyToShoot closes the line when the finger points down, so an active line is the proof of
    // a valid aim. Without this test a release would fire at the older angle still held in
    // aimAngle_.
    if (lifted && mReady && mLine && mLine->GetActiveSelf()) Shoot(aimAngle_);
  }
  if (lifted) EndTouch();
}

void UIShooterLevel::ReadyToShoot(float angle) {
  const std::optional<float> aim = ClampAim(angle);
  if (!aim) {
    if (mLine) mLine->Close();
    return;
  }
  aimAngle_ = *aim;
  if (mLine) mLine->Aim(*aim, mGameLevel && mGameLevel->isSuperAim);
}

// Null means that no ball could be had; the loops that call this stop there and go on with the
// balls they already have.
NewBall* UIShooterLevel::NewQueuedBall() {
  WidgetPool* pool = Pool();
  NewBall* ball = pool ? pool->PopBall() : NewBall::Creat();
  if (!ball) return nullptr;
  ball->InitForNormal(mGun, 1.0f);
  return ball;
}

// Adds the bonus balls, arms the whole queue and starts the feed and the countdown. The balls
// don't leave here: InitShoot gives them velocity and callback, and DoShootBalls launches them one
// by one.
void UIShooterLevel::Shoot(float angle) {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayShoot();
  if (mDoubleLife && mDoubleLife->activeSelf()) mDoubleLife->SetActive(false);
  if (mGameLevel) mGameLevel->CloseDragGuide();
  // The two bonuses add up: with both flags set, 50 + 50 = 100 plain balls go to the end of the
  // queue, behind the special ones.
  const int extra = (mGameLevel && mGameLevel->isAddedBalls ? kExtraBalls : 0) +
                    (mGameLevel && mGameLevel->isAddedBallsOnStart ? kExtraBalls : 0);
  for (int i = 0; i < extra; ++i) {
    NewBall* ball = NewQueuedBall();
    if (!ball) break;
    ball->SetPower(1);
    ball->SetBallType(0);
    // The pool hands balls out active, so the extra ones are hidden until the feed brings them to
    // the front.
    ball->gameObject()->SetActive(false);
    mBalls.emplace_back(ball);
  }
  const engine::Vec2 v = Velocity(angle);
  engine::Ref<UIShooterLevel> self(this);
  for (auto& ball : mBalls) {
    if (!ball) continue;
    // The callback runs when the ball comes back, long after this call, so it holds a reference
    // and tests it instead of using a bare this.
    ball->InitShoot(v, [self](NewBall* b) {
      if (self) self->GoNextFloor(b);
    });
    if (mGameLevel && mGameLevel->isDoubleLife) ball->DoubleLife();
  }
  if (DataBoardRecord* record = DataBoardRecord::Instance(); record && !mBalls.empty() && mBalls[0]) {
    const engine::Vec3 p = mBalls[0]->transform().position();
    // This start point is what an undo or a recall sends the balls to, so it has to be stored
    // before the launcher moves at the end of the shot.
    record->SetShootPosition(p.x, p.y, p.z);
  }
  hadShootBall = true;
  ++shots_;
  StartFeed();
  mSpeedUpSequence = StartSequence(CountDownTimeWhenShooting(kSpeedUpAfterSeconds), engine::SequencePhase::FixedUpdate);
  if (mGameLevel) mGameLevel->SetToolsBarVisiBle(false);
}

void UIShooterLevel::StartFeed() {
  mShootBallsSequence = StartSequence(DoShootBalls(), engine::SequencePhase::FixedUpdate);
}

// Waits kFeedEverySteps fixed steps before each ball, which ties the spacing of the stream to
// physics steps and not to the frame rate.
engine::Sequence UIShooterLevel::DoShootBalls() {
  co_await engine::WaitFixedStep();
  const int n0 = static_cast<int>(mBalls.size());
  feedTotal_ = n0;
  const bool bonus = mGameLevel && mGameLevel->isAddedBallsOnStart;
  for (int fed = 1; fed <= n0; ++fed) {
    co_await engine::WaitFixedSteps(kFeedEverySteps);
    // A pause ends the feed instead of suspending it. The unfed balls stay in mBalls, and
    // ContinueGame starts a new feed for them.
    if (mPause) co_return;
    std::erase_if(mBalls, [](const engine::Ref<NewBall>& b) { return !b; });
    if (mBalls.empty()) co_return;
    engine::Ref<NewBall> ball = mBalls.front();
    ball->Shoot();
    mShootedBalls.push_back(ball);
    mBalls.erase(mBalls.begin());
    // The next ball is shown as soon as the front one leaves, so a waiting ball stands at the
    // launcher while the queue lasts.
    if (!mBalls.empty() && mBalls.front()) mBalls.front()->gameObject()->SetActive(true);
    const int left = static_cast<int>(mBalls.size());
    // The start bonus is counted down first. With 80 balls queued, the first shot shows "x30(+49)"
    // and the 49th "x30(+1)"; from the 50th on the plain remainder is shown, "x30" down to an
    // empty text.
    if (bonus && fed < kExtraBalls) UpdateBallText(n0 - kExtraBalls, kExtraBalls - fed);
    else UpdateBallText(left, 0);
  }
}

engine::Sequence UIShooterLevel::CountDownTimeWhenShooting(int seconds) {
  int count = seconds;
  bool doubled = false;
  // This first wait gives the feed time to launch. The loop ends as soon as it finds mShootedBalls
  // empty, which it still is when the shot has just begun.
  co_await engine::WaitSeconds(1);
  for (;;) {
    // A pass that meets a pause waits it out and takes nothing off the count, so paused time
    // doesn't bring double speed nearer.
    if (mPause) {
      while (mPause) co_await engine::WaitFixedStep();
    } else {
      --count;
    }
    if (mShootedBalls.empty()) co_return;
    if (count == 0) {
      if (static_cast<int>(mShootedBalls.size()) > kMaxBallsForSpeedUp) {
        // With more than 50 balls out, the count goes back to 1, so the next pass reaches 0 and
        // tests again a second later. Once speed-up is on, the count runs below 0 and this branch
        // isn't entered again.
        count = 1;
      } else {
        ShowSpeedUp();
        doubled = true;
      }
    }
    // Idle time is counted only after speed-up. At 8 the pulse starts; if ResetUselessTime brings
    // the value down meanwhile, the next pass turns the pulse off.
    if (doubled) {
      uselessTime += 1;
      if (uselessTime >= kIdleSecondsForPulse) ShowFallDown();
      else CloseFallDown();
    }
    co_await engine::WaitSeconds(1);
  }
}

void UIShooterLevel::ShowSpeedUp() {
  if (isClickSpeedUp) return;
  if (mSpeedUp) mSpeedUp->DORestart();
  engine::Time::SetTimeScale(kDoubleSpeed);
  isClickSpeedUp = true;
}

// Does nothing unless speed-up is on. In that case a countdown still running ends by itself when
// it finds no balls out.
void UIShooterLevel::CloseSpeedUp() {
  if (!isClickSpeedUp) return;
  engine::Time::SetTimeScale(1);
  mSpeedUpSequence.Stop();
  isClickSpeedUp = false;
  if (mSpeedUp) mSpeedUp->DOPlayBackwards();
}

void UIShooterLevel::ShowFallDown() {
  if (isShowFallDown) return;
  isShowFallDown = true;
  if (mGameLevel) mGameLevel->ShowFallDownAni();
}

void UIShooterLevel::CloseFallDown() {
  if (!isShowFallDown) return;
  isShowFallDown = false;
  uselessTime = 0;
  if (mGameLevel) mGameLevel->CloseFallDownAni();
}

// Ignores a ball that isn't in flight or is already returning, so a repeated callback can't enter
// it twice. The ball stays in mShootedBalls during its slide, which keeps the shot open until it
// arrives.
void UIShooterLevel::GoNextFloor(NewBall* ball) {
  if (!ball || !Contains(mShootedBalls, ball) || Contains(mRecycleBalls, ball)) return;
  mRecycleBalls.emplace_back(ball);
  // The first ball back is its own target and slides to where it already is; later ones slide to
  // it. During an undo the target is the saved start point instead.
  NewBall* target = mRecycleBalls.front().Get();
  DataBoardRecord* record = DataBoardRecord::Instance();
  const engine::Vec3 dest = mGameLevel && mGameLevel->isUndo && record ? record->GetShootPosition()
                            : target                                  ? target->transform().position()
                                                                      : ball->transform().position();
  engine::Ref<UIShooterLevel> self(this);
  engine::Ref<NewBall> ref(ball);
  engine::DOMove(ball->transform(), dest, kReturnSlideSeconds).OnComplete([self, ref] {
    if (self) self->OnSlideDone(ref);
  });
}

// Moves the launcher sideways to a world x, keeping local y at 0 and the gun on the ball.
void UIShooterLevel::MoveLauncherTo(float worldX) {
  if (!mBall || !mGun) return;
  const engine::Vec3 p = mBall->position();
  mBall->SetPosition({worldX, p.y, p.z});
  const engine::Vec3 local = mBall->localPosition();
  mBall->SetLocalPosition({local.x, 0, local.z});
  mGun->SetLocalPosition(mBall->localPosition());
}

void UIShooterLevel::OnSlideDone(engine::Ref<NewBall> ball) {
  if (!ball || !Contains(mShootedBalls, ball.Get())) return;
  NewBall* target = mRecycleBalls.empty() ? nullptr : mRecycleBalls.front().Get();
  Remove(mShootedBalls, ball.Get());
  // The first ball back isn't recycled yet: it marks the landing place for the others, and EndShot
  // still reads its x.
  if (ball.Get() != target) Recycle(ball.Get());
  // A non-empty mBalls means the feed is still running, so the shot goes on even if the balls
  // launched so far are home.
  if (!mShootedBalls.empty() || !mBalls.empty()) return;
  EndShot(target);
}

// The target may be null when no ball was launched; the launcher then keeps its place. The counts
// are restored or cleared before SetUpBalls, because the new queue is built from them.
void UIShooterLevel::EndShot(NewBall* target) {
  CloseSpeedUp();
  const bool undo = mGameLevel && mGameLevel->isUndo;
  UIBoardLevel* board = mGameLevel ? mGameLevel->mBoard : nullptr;
  engine::Ref<UIShooterLevel> self(this);
  if (undo) {
    // Passing the ball face's own x leaves the launcher where it was before the shot and lines the
    // gun up with it again.
    if (mBall) MoveLauncherTo(mBall->position().x);
    if (UIControl* control = UIControl::gUIControl) control->ClearEffect();
    if (board) board->SetSavedBoardRecord();
    SetSavedSpecialBallNum();
    if (DataBoardRecord* record = DataBoardRecord::Instance(); record && mGameLevel) {
      mGameLevel->mCurrentBallsNum = record->GetDataBoardRecord().ballCount;
      mGameLevel->mAddCurrentBallsNum = record->GetDataBoardRecord().addBallCount;
    }
  } else {
    if (target) MoveLauncherTo(target->transform().position().x);
    ClearAddNum();
    if (mGameLevel) mGameLevel->ClearAddNum();
    if (board) board->UpdateNextFloor();
  }
  // The board and level calls above may tear down this launcher, so it is checked before its
  // members are touched again.
  if (!self) return;
  Recycle(target);
  mRecycleBalls.clear();
  if (mGameLevel) mGameLevel->SetToolsBarVisiBle(true);
  SetUpBalls();
  if (undo && mGameLevel) mGameLevel->SetSavedBoardRecord();
  hadShootBall = false;
  isFallingDown = false;
  // Has to follow the reset of hadShootBall, since ChangeBallSkin refuses to work during a shot. A
  // theme picked while balls were flying takes effect here.
  ChangeBallSkin();
  CloseFallDown();
}

// Balls already falling home are not frozen, so they go on returning during the pause.
void UIShooterLevel::PauseGame() {
  mPause = true;
  engine::Time::SetTimeScale(1);
  for (auto& ball : mShootedBalls)
    if (ball && !ball->isRecycled && !ball->isFallingDown) ball->Freeze();
}

void UIShooterLevel::ContinueGame() {
  mPause = false;
  // isClickSpeedUp survives the pause, so a shot that was running at double speed resumes at it.
  engine::Time::SetTimeScale(isClickSpeedUp ? kDoubleSpeed : 1.0f);
  for (auto& ball : mShootedBalls)
    if (ball && ball->isFreeze) ball->ContinueShoot();
  if (hadShootBall && !mBalls.empty()) StartFeed();
}

// Calls the balls home early. The queue is emptied first, because OnSlideDone won't end the shot
// while mBalls holds anything.
void UIShooterLevel::FallDown(bool isUndo) {
  if (isFallingDown) return;
  isFallingDown = true;
  engine::Time::SetTimeScale(1);
  mShootBallsSequence.Stop();
  mSpeedUpSequence.Stop();
  for (auto& ball : mBalls) Recycle(ball.Get());
  mBalls.clear();
  UpdateBallText(0, 0);
  DataBoardRecord* record = DataBoardRecord::Instance();
  const engine::Vec3 shot = record ? record->GetShootPosition() : engine::Vec3{};
  // The loop walks a copy, so a return that changes mShootedBalls can't invalidate the iteration.
  const std::vector<engine::Ref<NewBall>> flying = mShootedBalls;
  for (auto& ball : flying) {
    if (!ball || Contains(mRecycleBalls, ball.Get())) continue;
    if (isUndo) ball->UndoFallDown(shot);
    else ball->FallDown();
  }
  // Called back before its first ball left: nothing will return, so the shot ends here.
  if (mShootedBalls.empty()) {
    EndShot(nullptr);
    return;
  }
  if (!isUndo) return;
  engine::Ref<UIShooterLevel> self(this);
  for (auto& ball : mRecycleBalls) {
    // The first ball back may have finished its slide and left mShootedBalls. It is still moved
    // and hidden here, but OnSlideDone then ignores it, and the balls still in flight end the
    // shot.
    if (!ball || !ball->gameObject()->activeSelf()) continue;
    engine::Ref<NewBall> ref = ball;
    // Replaces the slide to the first ball back, so this move ends the ball's return.
    engine::DOMoveExclusive(ball->transform(), shot, NewBall::kRecallSeconds).OnComplete([self, ref] {
      if (!ref) return;
      ref->gameObject()->SetActive(false);
      if (self) self->OnSlideDone(ref);
    });
  }
}

// Drops the shot without EndShot: the board doesn't advance and no new queue is built, so
// SetUpBalls must run before the next shot.
void UIShooterLevel::DestroyAllBalls() {
  mShootBallsSequence.Stop();
  mSpeedUpSequence.Stop();
  for (auto* list : {&mBalls, &mShootedBalls, &mRecycleBalls}) {
    for (auto& ball : *list) {
      if (!ball) continue;
      // Killing the tween first keeps a slide from completing later on a ball that is back in the
      // pool. A returning ball is in two of the lists and comes through here twice; the pool
      // refuses the duplicate.
      engine::DOKill(ball->transform());
      ball->GiveUp();
      Recycle(ball.Get());
    }
    list->clear();
  }
  UpdateBallText(0, 0);
  hadShootBall = false;
  isFallingDown = false;
  CloseSpeedUp();
  engine::Time::SetTimeScale(1);
}

void UIShooterLevel::SetUpBalls() {
  for (auto& ball : mBalls) Recycle(ball.Get());
  mBalls.clear();
  const int n = mGameLevel ? mGameLevel->mGetCurrentBallsNum() : 0;
  UpdateBallText(n, mGameLevel && mGameLevel->isAddedBallsOnStart ? kExtraBalls : 0);
  for (int i = 0; i < n; ++i) {
    NewBall* ball = NewQueuedBall();
    if (!ball) break;
    int total = 0;
    int kind = 0, power = 1;
    for (const SpecialRow& row : kSpecialRows) {
      // Running totals divide the queue into ranges. With one mBoomPowerNum and two mSnowNum, ball
      // 0 gets kind 7, balls 1 and 2 get kind 4, and from ball 3 on no total exceeds i, leaving
      // kind 0 with power 1. Specials beyond n don't appear.
      total += this->*row.level + this->*row.added;
      if (total > i) {
        kind = row.kind;
        power = row.power;
        break;
      }
    }
    ball->SetPower(power);
    ball->SetBallType(kind);
    const bool first = i == 0;
    ball->gameObject()->SetActive(first);
    // The first ball lies visible on the launcher, so its collider is off while it waits.
    if (ball->mCircleCollider) ball->mCircleCollider->SetEnabled(!first);
    mBalls.emplace_back(ball);
  }
}

void UIShooterLevel::ChangeBallSkin() {
  DataTheme* theme = DataTheme::Instance();
  const int id = theme ? theme->GetCurrentThemeId() : 0;
  if (hadShootBall || id == currentBallSkin) return;
  currentBallSkin = id;
  if (UIControl* control = UIControl::gUIControl;
      control && mBallFace && id >= 0 && id < static_cast<int>(control->mSkins.size()))
    mBallFace->SetSprite(control->mSkins[static_cast<size_t>(id)]);
  SetShooterPositionY();
  for (auto& ball : mBalls)
    if (ball) ball->UpdateSkin();
  if (mLine) mLine->UpdateCircleRadius();
}

// Splits a flying ball in two, turned 60 degrees to either side: one going up at 90 continues at
// 150 and its copy at 30. Both get the full BallSpeed, whatever the speed was before.
void UIShooterLevel::CreateFakerBall(NewBall* ball) {
  if (!ball || !ball->mRigibody) return;
  const engine::Vec2 v = ball->mRigibody->velocity();
  const float a = std::atan2(v.y, v.x) * engine::kRad2Deg;
  ball->mRigibody->SetVelocity(Velocity(a + kSplitDegrees));
  WidgetPool* pool = Pool();
  NewBall* copy = pool ? pool->PopBall() : NewBall::Creat();
  if (!copy) return;
  engine::Ref<UIShooterLevel> self(this);
  copy->InitForFaker(mGun, Velocity(a - kSplitDegrees), [self](NewBall* b) {
    if (self) self->GoNextFloor(b);
  });
  copy->ChangePosition(ball->transform().position());
  copy->SetBallType(ball->mBallType);
  copy->SetPower(ball->mPower);
  copy->Shoot();
  // The copy counts as part of the shot from here on, so the turn waits for it too.
  mShootedBalls.emplace_back(copy);
}

void UIShooterLevel::ClearAddNum() {
  for (const SpecialRow& row : kSpecialRows) this->*row.added = 0;
}

void UIShooterLevel::SaveSpecialBallNum() {
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return;
  // The arguments are plain integers matched by position, so a swapped pair would compile and mix
  // up two kinds of ball in the save.
  record->SetSpecialBallNum1(mGameLevel ? mGameLevel->mAddCurrentBallsNum : 0, mFourPowerNum, mAddFourPowerNum,
                             mThreePowerNum, mAddThreePowerNum, mTwoPowerNum, mAddTwoPowerNum, mLaserColumnNum,
                             mAddLaserColumnNum, mLaserRowNum, mAddLaserRowNum, mLaserCrossNum, mAddLaserCrossNum);
  record->SetSpecialBallNum2(mBoomNum, mAddBoomNum, mSnowNum, mAddSnowNum, mBoomThreeNum, mAddBoomThreeNum,
                             mBoomPowerNum, mAddBoomPowerNum, mAroundHitNum, mAddAroundHitNum);
}

// Without a record the counts stay as they are. The level's own added ball count, saved alongside
// these, isn't restored here; the undo branch of EndShot does that.
void UIShooterLevel::SetSavedSpecialBallNum() {
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return;
  const DataBoardRecordSave& s = record->GetDataBoardRecord();
  mFourPowerNum = s.fourPowerNum, mAddFourPowerNum = s.addFourPowerNum;
  mThreePowerNum = s.threePowerNum, mAddThreePowerNum = s.addThreePowerNum;
  mTwoPowerNum = s.twoPowerNum, mAddTwoPowerNum = s.addTwoPowerNum;
  mLaserColumnNum = s.laserColumnNum, mAddLaserColumnNum = s.addLaserColumnNum;
  mLaserRowNum = s.laserRowNum, mAddLaserRowNum = s.addLaserRowNum;
  mLaserCrossNum = s.laserCrossNum, mAddLaserCrossNum = s.addLaserCrossNum;
  mBoomNum = s.boomNum, mAddBoomNum = s.addBoomNum;
  mSnowNum = s.snowNum, mAddSnowNum = s.addSnowNum;
  mBoomThreeNum = s.boomThreeNum, mAddBoomThreeNum = s.addBoomThreeNum;
  mBoomPowerNum = s.boomPowerNum, mAddBoomPowerNum = s.addBoomPowerNum;
  mAroundHitNum = s.aroundHitNum, mAddAroundHitNum = s.addAroundHitNum;
}

// Balls sliding home are still in mShootedBalls, so they are left out by looking them up in
// mRecycleBalls.
int UIShooterLevel::BallsInFlight() const {
  return static_cast<int>(std::count_if(mShootedBalls.begin(), mShootedBalls.end(),
                                        [this](const engine::Ref<NewBall>& b) { return b && !Contains(mRecycleBalls, b.Get()); }));
}

// A ball that tunnels out of the walls would never come back and the shot would never end: it is
// sent home like a recalled ball.
void UIShooterLevel::FixedUpdate() {
  if (mShootedBalls.empty() || !mGameLevel || !mGameLevel->mBoard || !mGameLevel->mBoard->mBrickParent) return;
  engine::Transform* bricks = mGameLevel->mBoard->mBrickParent;
  auto edge = [bricks](const char* name) -> const engine::EdgeCollider2D* {
    engine::Transform* t = bricks->Find(name);
    return t ? t->gameObject()->GetComponent<engine::EdgeCollider2D>() : nullptr;
  };
  const engine::EdgeCollider2D* left = edge("WallLeft");
  const engine::EdgeCollider2D* right = edge("WallRight");
  const engine::EdgeCollider2D* top = edge("WallTop");
  if (!left || !right || !top || left->points().size() < 2 || top->points().size() < 2) return;
  // The wall points are in the brick parent's space, so the ball's position is converted to it
  // below. A left wall at x = -300 gives minX = -340. The lower limit comes from the left wall's
  // first point.
  const float minX = left->points()[0].x - kStrayMargin, maxX = right->points()[0].x + kStrayMargin;
  const float minY = left->points()[0].y - kStrayMargin, maxY = top->points()[0].y + kStrayMargin;
  const std::vector<engine::Ref<NewBall>> flying = mShootedBalls;
  for (auto& ball : flying) {
    // Balls already on their way home are skipped, or they would be sent back again on the
    // following steps.
    if (!ball || ball->isRecycled || ball->isFallingDown || Contains(mRecycleBalls, ball.Get())) continue;
    const engine::Vec3 p = bricks->InverseTransformPoint(ball->transform().position());
    if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) continue;
    ReturnStray(ball.Get());
  }
}

void UIShooterLevel::ReturnStray(NewBall* ball) {
  const engine::Vec3 at = ball->transform().position();
  engine::Log::Write("UIShooterLevel: a ball left the board at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                     "); it is sent back");
  ++strayLogged_;
  // Back over the launcher first, so it never ends its flight outside the walls.
  if (mGun) ball->ChangePosition({mGun->position().x, mGun->position().y, at.z});
  ball->FallDown();
}
