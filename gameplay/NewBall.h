#pragma once
// One ball: a simulated body on the ball layer with a friction-0 material of its own, so the
// physics sweeps it (engine/physics/Physics2D.h). The launcher sets it up and shoots it; bricks
// and props act on it. Made from "Game/Base/NewBall".
//   NewBall* ball = NewBall::Creat(); ball->InitForNormal(launcher, scale); ball->InitShoot(v, cb); ball->Shoot();
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/Callback.h"

namespace engine {
class Transform;
class SceneObject;
class Rigidbody2D;
class SpriteRenderer;
class CircleCollider2D;
struct Collision2D;
}

class NewBall : public engine::Component {
  ENGINE_TYPE_NAME("NewBall")
 public:
  static constexpr float kWallMinVy = 0.8f;
  static constexpr float kStraightVx = 0.2f;
  static constexpr float kSpinDegrees = 360.0f;
  static constexpr float kRecallSeconds = 0.3f;
  static constexpr float kFakerScale = 0.8f;
  // A shot ball makes no progress when it stays this close to one place (world units, about a
  // cell) for kStuckSeconds (steered into a corner, pinned by a turning obstacle), or when it
  // damages no brick for kAimlessSeconds of flight (circling through a portal pair or a shooter,
  // bouncing among obstacles). Either way it is called back once. The longest honest flight
  // without a hit, a shallow climb and fall across an empty board, stays well under the latter.
  static constexpr float kStuckDistance = 0.5f;
  static constexpr float kStuckSeconds = 5.0f;
  static constexpr float kAimlessSeconds = 30.0f;

  engine::Transform* scaleBox = nullptr;
  engine::Rigidbody2D* mRigibody = nullptr;
  engine::SpriteRenderer* mFace = nullptr;
  engine::CircleCollider2D* mCircleCollider = nullptr;
  engine::SceneObject* mDoubleLife = nullptr;
  engine::SceneObject* mSnow = nullptr;
  std::vector<engine::SceneObject*> mLaserSprites;
  std::vector<engine::SceneObject*> mBoomSprites;
  engine::SceneObject* mAroundHitSprite = nullptr;
  engine::SpriteRenderer* powerSprite = nullptr;
  std::vector<engine::Color> powerColors;
  bool isDoubleLife = false;
  bool isFaker = false;
  bool isRecycled = false;
  bool isFallingDown = false;
  int32_t mPower = 1;
  int32_t mBallType = 0;
  int32_t mRank = 1;
  engine::Vec2 mVelocity;
  engine::Vec2 mVelocityFreeze;
  Callback<NewBall*> mDeadCallback;
  bool isSnow = false;
  bool isFreeze = false;
  float skinScale = 40;
  bool hasTouchBoarder = false;

  static NewBall* Creat();
  void InitForNormal(engine::Transform* parent, float scale);
  void UpdateSkin();
  void InitShoot(engine::Vec2 velocity, Callback<NewBall*> cb);
  void InitForFaker(engine::Transform* parent, engine::Vec2 velocity, Callback<NewBall*> cb);
  void SetPower(int power);
  void SetBallType(int type);
  void Shoot();
  void Freeze();
  void ContinueShoot();
  void CheckDead();
  void FallDown();
  void UndoFallDown(engine::Vec3 position);
  void GiveUp();
  void DoubleLife();
  void CreateFaker();
  void Shuffle();
  engine::Vec2 GetNewVelocity(float angle) const;
  void RotateShoot(float angle);
  void ChangePosition(engine::Vec3 position);
  void GoToBlackHold();
  // A brick took damage from this ball: its flight is going somewhere.
  void NoteProgress() { aimlessSeconds_ = 0; }

  // The wall correction of a bounce off a wall, on the velocity after the bounce.
  static engine::Vec2 CorrectWallBounce(engine::Vec2 v, bool touchedBefore);

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  // The ball's home (the launcher's line): balls stay root objects so the physics moves them
  // on its swept path; the home gives their place, height and scale.
  void AttachTo(engine::Transform* parent, float scale);
  engine::Transform* Home() const { return home_.Get(); }
  void ResetFlags();
  void ToParentHeight();
  void EndFlight();
  void Recall(engine::Vec3 target);
  float BallSpeed() const;
  bool InFlight() const;
  void WatchProgress();

  // Shot and not yet ended: a ball waiting at the launcher is never called back.
  bool shot_ = false;
  engine::Vec3 stuckAnchor_;
  float stuckSeconds_ = 0;
  float aimlessSeconds_ = 0;
  engine::Ref<engine::Transform> home_;
};
