#pragma once
// The launcher at the bottom of the board: the queue of balls for the next shot, the finger's
// aim and the aim line, the stream of balls on fixed steps, double speed when a shot drags on,
// the recall button's pulse when balls run idle, the return of the balls, and the counts of
// special balls that props and the in-level gift add (saved with the board).
//   shooter->StarNewGame();  ...  the finger aims and lifts  ...  GoNextFloor(ball) per return
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class TextRenderer;
class TweenComponent;
}
class NewBall;
class UILine;
class UIGameLevel;

class UIShooterLevel : public engine::Component {
  ENGINE_TYPE_NAME("UIShooterLevel")
 public:
  static constexpr float kMinAim = 6.0f;
  static constexpr float kMaxAim = 174.0f;
  static constexpr float kHiddenFrom = 240.0f;  // above this and below kHiddenTo: pointing down
  static constexpr float kHiddenTo = 300.0f;
  static constexpr int kFeedEverySteps = 3;
  static constexpr int kSpeedUpAfterSeconds = 8;
  static constexpr int kMaxBallsForSpeedUp = 50;
  static constexpr float kIdleSecondsForPulse = 8.0f;
  static constexpr float kDoubleSpeed = 2.0f;
  static constexpr int kExtraBalls = 50;
  static constexpr float kReturnSlideSeconds = 0.5f;
  static constexpr float kSplitDegrees = 60.0f;
  static constexpr float kTouchDepth = 90.0f;

  engine::Transform* mGun = nullptr;
  engine::Transform* mBall = nullptr;
  engine::SpriteRenderer* mBallFace = nullptr;
  engine::TextRenderer* mBallsNumText = nullptr;
  UILine* mLine = nullptr;
  engine::Ref<engine::SceneObject> mDoubleLife;
  engine::TweenComponent* mSpeedUp = nullptr;
  std::vector<engine::Ref<NewBall>> mBalls;
  std::vector<engine::Ref<NewBall>> mShootedBalls;
  std::vector<engine::Ref<NewBall>> mRecycleBalls;

  // Per special ball: the level count, then the count added for one shot.
  int32_t mFourPowerNum = 0, mAddFourPowerNum = 0;
  int32_t mThreePowerNum = 0, mAddThreePowerNum = 0;
  int32_t mTwoPowerNum = 0, mAddTwoPowerNum = 0;
  int32_t mLaserColumnNum = 0, mAddLaserColumnNum = 0;
  int32_t mLaserRowNum = 0, mAddLaserRowNum = 0;
  int32_t mLaserCrossNum = 0, mAddLaserCrossNum = 0;
  int32_t mBoomNum = 0, mAddBoomNum = 0;
  int32_t mSnowNum = 0, mAddSnowNum = 0;
  int32_t mBoomThreeNum = 0, mAddBoomThreeNum = 0;
  int32_t mBoomPowerNum = 0, mAddBoomPowerNum = 0;
  int32_t mAroundHitNum = 0, mAddAroundHitNum = 0;

  bool mPause = false;
  bool mReady = false;
  bool isClickToPoint = false;
  bool isClickSpeedUp = false;
  bool isShowFallDown = false;
  engine::Vec2 beginDragPosition;
  engine::Vec2 endDragPosition;
  engine::Transform* topMovePosition = nullptr;
  engine::Transform* bottomMovePosition = nullptr;
  engine::SequenceHandle mShootBallsSequence, mSpeedUpSequence;
  bool hadShootBall = false;
  bool isFallingDown = false;
  int32_t currentBallSkin = 0;
  float uselessTime = 0;

  // The screen this launcher belongs to.
  UIGameLevel* mGameLevel = nullptr;

  // The aim rule: the angle taken modulo 360 and clamped to [6, 174]; none while pointing down
  // (above 240 and below 300).
  static std::optional<float> ClampAim(float angle);
  // "x30(+50)", "x30", or empty for no balls.
  static std::string BallText(int ballcount, int extraball);

  void StarNewGame();
  void StartOldGame();
  void SetShooterPositionY();
  void PauseGame();
  void ContinueGame();
  void FallDown(bool isUndo);
  void DestroyAllBalls();
  void UpdateBallText(int ballcount, int extraball);
  void ChangeBallSkin();
  void GoNextFloor(NewBall* ball);
  void CreateFakerBall(NewBall* ball);
  void ResetUselessTime() { uselessTime = 0; }
  void SetUpBalls();
  void SaveSpecialBallNum();
  void SetSavedSpecialBallNum();
  void ClearAddNum();
  void ReadyToShoot(float angle);
  void Shoot(float angle);
  void ShowSpeedUp();
  void CloseSpeedUp();
  void ShowFallDown();
  void CloseFallDown();

  int ShotCount() const { return shots_; }
  int BallsInFlight() const;
  // The last aim taken, for the release.
  float AimAngle() const { return aimAngle_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Sequence DoShootBalls();
  engine::Sequence CountDownTimeWhenShooting(int seconds);
  void StartFeed();
  void EndTouch();
  void OnSlideDone(engine::Ref<NewBall> ball);
  // The last ball is back: the turn end (or the undo's restore) and the launcher ready again.
  void EndShot(NewBall* target);
  void MoveLauncherTo(float worldX);
  void ReturnStray(NewBall* ball);
  engine::Vec2 Velocity(float angle) const;
  float BallSpeed() const;
  NewBall* NewQueuedBall();
  bool AimBlocked() const;

  int shots_ = 0;
  float aimAngle_ = 90.0f;
  bool aimShown_ = false;
  int feedTotal_ = 0;  // balls queued when the running feed began
  int strayLogged_ = 0;
};
