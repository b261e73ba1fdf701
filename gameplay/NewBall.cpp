/*
 * Carries a ball from its launcher through its flight and back to the launcher's height.
 * InitForNormal or InitForFaker must run first, InitShoot stores the velocity and end callback,
 * and Shoot sets the body moving. CheckDead spends one life from mRank and ends the flight when
 * none is left, while GoToBlackHold ends it at once; both report through mDeadCallback. Recalls,
 * including those of the progress watch in FixedUpdate, reach CheckDead after a short tween. The
 * flags shot_, isFreeze, isRecycled and isFallingDown keep these paths from acting on the same
 * flight twice.
 */
#include "gameplay/NewBall.h"

#include <cmath>
#include <string>

#include "data/records/DataTheme.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/LayerManager.h"
#include "screens/UIControl.h"

namespace {

constexpr const char* kTemplate = "Game/Base/NewBall";
// Compared with squared lengths, so it stands for a speed of 0.00001. Below it a velocity has no
// usable direction.
constexpr float kZeroSpeedSq = 1e-10f;
constexpr float kDefaultBallSpeed = 12.0f;
// The face is drawn 48 units wide at scale 40 for a square picture.
constexpr float kSkinScale = 40.0f;
constexpr float kSkinReference = 48.0f;
constexpr float kBoomFaceScale = 0.8f;

engine::SceneObject* Child(const std::string& name, engine::Transform* parent, const char* sprite, float size) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  auto* r = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
  r->SetDrawMode(engine::SpriteDrawMode::Sliced);
  r->SetSize({size, size});
  o->SetActive(false);
  return o;
}

engine::SceneObject* BuildBall() {
  engine::SceneObject* root = engine::SceneObject::Create("NewBall");
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  auto* circle = root->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(DataTheme::BallSize1);
  circle->SetSharedMaterial({1.0f, 0.0f});
  root->SetLayer(LayerManager::kLayerBall);
  auto* ball = root->AddComponent<NewBall>();
  ball->mRigibody = body;
  ball->mCircleCollider = circle;
  // The pictures hang under this box, so UpdateSkin can enlarge them without scaling the collider
  // on the root.
  engine::SceneObject* box = engine::SceneObject::Create("ScaleBox", &root->transform());
  ball->scaleBox = &box->transform();
  engine::SceneObject* face = engine::SceneObject::Create("Face", ball->scaleBox);
  ball->mFace = face->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/Game/Ball/Ball"));
  ball->mFace->SetDrawMode(engine::SpriteDrawMode::Sliced);
  ball->mFace->SetSize({0.25f, 0.25f});  // scaled by skinScale
  ball->mDoubleLife = Child("DoubleLife", ball->scaleBox, "Textures/Game/Ball/DoubleLifeShell", 14);
  ball->mSnow = Child("Snow", ball->scaleBox, "Textures/Game/Ball/Snow", 12);
  // The order is fixed by SetBallType: entry k belongs to type k + 1, so LaserRow is type 2.
  for (const char* n : {"LaserColumn", "LaserRow", "LaserCross"})
    ball->mLaserSprites.push_back(Child(n, ball->scaleBox, (std::string("Textures/Game/Ball/") + n).c_str(), 12));
  // Here entry k belongs to type k + 5, so BoomArea is type 6.
  for (const char* n : {"Boom", "BoomArea", "BoomPierce"})
    ball->mBoomSprites.push_back(Child(n, ball->scaleBox, (std::string("Textures/Game/Ball/") + n).c_str(), 12));
  ball->mAroundHitSprite = Child("AroundHit", ball->scaleBox, "Textures/Game/Ball/AroundHit", 12);
  engine::SceneObject* ring = Child("PowerRing", ball->scaleBox, "Textures/Game/Ball/PowerRing", 14);
  ball->powerSprite = ring->GetComponent<engine::SpriteRenderer>();
  // Entry k is the ring colour of power k + 2.
  ball->powerColors = {{0.3f, 0.8f, 1, 1}, {1, 0.75f, 0.2f, 1}, {1, 0.3f, 0.3f, 1}};
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildBall);

NewBall* NewBall::Creat() { return engine::Instantiate<NewBall>(kTemplate); }

float NewBall::BallSpeed() const {
  UIControl* control = UIControl::gUIControl;
  return control ? static_cast<float>(control->mBallSpeed) : kDefaultBallSpeed;
}

// Run UpdateSkin first, because SetBallType scales the face from skinScale. isDoubleLife and
// isFaker are left to the callers, and so are the stored velocity and callback.
void NewBall::ResetFlags() {
  isSnow = false;
  hasTouchBoarder = false;
  isRecycled = false;
  isFallingDown = false;
  isFreeze = false;
  mRank = 1;
  SetPower(1);
  SetBallType(0);
  if (mDoubleLife) mDoubleLife->SetActive(false);
  gameObject()->SetLayer(LayerManager::kLayerBall);
  shot_ = false;
  stuckSeconds_ = 0;
  aimlessSeconds_ = 0;
}

void NewBall::AttachTo(engine::Transform* parent, float scale) {
  home_ = parent;
  transform().SetParent(nullptr, false);
  const engine::Vec3 lossy = parent ? parent->lossyScale() : engine::Vec3{1, 1, 1};
  // A root object inherits no scale, so the home's is copied in: a home at 2 with scale 0.8 gives
  // 1.6.
  transform().SetLocalScale(engine::Vec3{lossy.x, lossy.y, 1} * scale);
  ChangePosition(parent ? parent->position() : engine::Vec3{});
}

void NewBall::InitForNormal(engine::Transform* parent, float scale) {
  AttachTo(parent, scale);
  UpdateSkin();
  isDoubleLife = false;
  isFaker = false;
  ResetFlags();
}

// Fits collider, picture box and face to the current theme. A theme id without a skin leaves the
// sprite as it is, and a missing theme falls back to BallSize1.
void NewBall::UpdateSkin() {
  DataTheme* theme = DataTheme::Instance();
  const int n = theme ? theme->GetBallSize() : DataTheme::BallSize1;
  if (mCircleCollider) mCircleCollider->SetRadius(static_cast<float>(n));
  const float box = n == DataTheme::BallSize3 ? 1.5f : (n == DataTheme::BallSize2 ? 1.2f : 1.0f);
  if (scaleBox) scaleBox->SetLocalScale({box, box, 1});
  engine::SpritePtr picture;
  UIControl* control = UIControl::gUIControl;
  const int id = theme ? theme->GetCurrentThemeId() : 0;
  if (control && id >= 0 && id < static_cast<int>(control->mSkins.size())) picture = control->mSkins[static_cast<size_t>(id)];
  if (picture && mFace) mFace->SetSprite(picture);
  skinScale = kSkinScale;
  if (mFace && mFace->sprite()) {
    const engine::Vec2 px = mFace->sprite()->size() * mFace->sprite()->pixelsPerUnit();
    // Pictures within 3 pixels of square are brought to one drawn size: 96 pixels gives 48 / 96 *
    // 40 = 20, and 32 pixels gives 60. Others keep 40. The test for a positive side also prevents
    // a division by zero.
    if (std::fabs(px.x - px.y) <= 3 && std::min(px.x, px.y) > 0) skinScale = kSkinReference / std::min(px.x, px.y) * kSkinScale;
  }
  if (mFace) mFace->transform().SetLocalScale({skinScale, skinScale, 1});
}

// Only stores the values; the body does not move before Shoot.
void NewBall::InitShoot(engine::Vec2 velocity, Callback<NewBall*> cb) {
  mDeadCallback = std::move(cb);
  mVelocity = velocity;
}

void NewBall::InitForFaker(engine::Transform* parent, engine::Vec2 velocity, Callback<NewBall*> cb) {
  AttachTo(parent, kFakerScale);
  UpdateSkin();
  InitShoot(velocity, std::move(cb));
  ResetFlags();
  isDoubleLife = true;  // a copy never gets a second life
  isFaker = true;
}

void NewBall::SetPower(int power) {
  mPower = power;
  if (!powerSprite) return;
  powerSprite->gameObject()->SetActive(power != 1);
  // Power 2 takes colour 0 and power 4 colour 2. A higher power still shows the ring, in the
  // colour it had before.
  if (power >= 2 && power - 2 < static_cast<int>(powerColors.size())) powerSprite->SetColor(powerColors[static_cast<size_t>(power - 2)]);
}

// Sets the state of each special picture on every call, so a new type fully replaces the old one:
// 1 to 3 are lasers, 4 is snow, 5 to 7 are booms, 8 is the around hit, and 0 clears them.
void NewBall::SetBallType(int type) {
  mBallType = type;
  for (size_t k = 0; k < mLaserSprites.size(); ++k) mLaserSprites[k]->SetActive(type == static_cast<int>(k) + 1);
  isSnow = type == 4;
  if (mSnow) mSnow->SetActive(isSnow);
  if (mFace) mFace->gameObject()->SetActive(!isSnow);
  bool boom = false;
  for (size_t k = 0; k < mBoomSprites.size(); ++k) {
    const bool on = type == static_cast<int>(k) + 5;
    mBoomSprites[k]->SetActive(on);
    boom = boom || on;
  }
  // Computed from skinScale, not from the current scale, so repeated calls do not keep shrinking
  // the face: 0.8 * 40 = 32 each time.
  const float face = boom ? kBoomFaceScale * skinScale : skinScale;
  if (mFace) mFace->transform().SetLocalScale({face, face, 1});
  if (mAroundHitSprite) mAroundHitSprite->SetActive(type == 8);
  // Lasers and snow must not spin with the body; Update turns the snow picture along its course
  // instead.
  if (mRigibody) mRigibody->SetFreezeRotation(type >= 1 && type <= 4);
}

// Does not clear isRecycled or refill mRank. A ball whose flight has ended needs one of the Init
// methods first, or CheckDead would ignore it.
void NewBall::Shoot() {
  gameObject()->SetActive(true);
  if (mCircleCollider) mCircleCollider->SetEnabled(true);
  mRigibody->SetVelocity(mVelocity);
  mRigibody->SetAngularVelocity(kSpinDegrees);
  isFreeze = false;
  shot_ = true;
  stuckSeconds_ = 0;
  aimlessSeconds_ = 0;
}

void NewBall::Freeze() {
  // Read before the body is stopped. Freezing an already frozen ball would store zero, and
  // ContinueShoot would then have no speed to restore.
  mVelocity = mRigibody->velocity();
  mVelocityFreeze = mVelocity;
  mRigibody->SetVelocity({0, 0});
  mRigibody->SetAngularVelocity(0);
  isFreeze = true;
}

void NewBall::ContinueShoot() {
  gameObject()->SetActive(true);
  mVelocity = mVelocityFreeze;
  mRigibody->SetVelocity(mVelocityFreeze);
  mRigibody->SetAngularVelocity(kSpinDegrees);
  isFreeze = false;
}

void NewBall::Update() {
  if (!isSnow || !mRigibody) return;
  const engine::Vec2 v = mRigibody->velocity();
  if (v.SqrLength() < kZeroSpeedSq) return;
  float a = std::atan2(v.y, v.x) * engine::kRad2Deg;
  if (a < 0) a += 360.0f;
  // The snow picture points up at rotation 0, so a ball flying straight up, at 90 degrees, is
  // turned by 0.
  transform().SetLocalEulerAngles({0, 0, a - 90.0f});
}

bool NewBall::InFlight() const {
  return shot_ && !isFreeze && !isRecycled && !isFallingDown && mRank > 0 &&
         gameObject()->layer() == LayerManager::kLayerBall;
}

void NewBall::FixedUpdate() { WatchProgress(); }

// Runs two clocks on a flying ball: one for staying near a place, one for flying without damaging
// a brick. Either limit calls the ball back.
void NewBall::WatchProgress() {
  const engine::Vec3 at = transform().position();
  // A paused (frozen) flight keeps its aimless time: only flying counts.
  if (!InFlight() || (at - stuckAnchor_).Length() > kStuckDistance) {
    // The anchor moves only when the ball leaves its circle, so small movements inside it still
    // count as being stuck.
    stuckAnchor_ = at;
    stuckSeconds_ = 0;
  }
  if (!InFlight()) return;
  const float dt = engine::Time::deltaTime();
  stuckSeconds_ += dt;
  aimlessSeconds_ += dt;
  // The stuck limit is tested first; 0 means that neither has run out.
  const float limit = stuckSeconds_ >= kStuckSeconds ? kStuckSeconds : (aimlessSeconds_ >= kAimlessSeconds ? kAimlessSeconds : 0);
  if (limit == 0) return;
  engine::Log::Write("NewBall: no progress for " + std::to_string(static_cast<int>(limit)) + " s near (" +
                     std::to_string(at.x) + ", " + std::to_string(at.y) + "), called back");
  // Sets isFallingDown, which makes InFlight false, so the same flight is not called back again.
  FallDown();
}

engine::Vec2 NewBall::CorrectWallBounce(engine::Vec2 v, bool touchedBefore) {
  if (v.SqrLength() < kZeroSpeedSq) return v;
  if (v.y > 0 && v.y < kWallMinVy)
    v.y = kWallMinVy;
  else if (v.y > -kWallMinVy && v.y <= 0)
    v.y = -kWallMinVy;
  else if (v.x > -kStraightVx && v.x < kStraightVx && touchedBefore)
    v.x = engine::Random::Range(-kWallMinVy, kWallMinVy);
  return v;
}

void NewBall::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != LayerManager::kLayerUI || !mRigibody) return;
  const engine::Vec2 v = mRigibody->velocity();
  if (v.SqrLength() < kZeroSpeedSq) return;
  // The flag is passed before it is set, so the first wall touch leaves a straight shot straight.
  mRigibody->SetVelocity(CorrectWallBounce(v, hasTouchBoarder));
  hasTouchBoarder = true;
}

void NewBall::ToParentHeight() {
  engine::Vec3 p = transform().position();
  if (engine::Transform* parent = Home()) p.y = parent->position().y;
  // Body and transform are both written so that they agree on the position at once.
  if (mRigibody) mRigibody->SetPosition(p.xy());
  transform().SetPosition(p);
}

void NewBall::EndFlight() {
  shot_ = false;
  mRigibody->SetVelocity({0, 0});
  ToParentHeight();
  mRigibody->SetAngularVelocity(0);
  engine::DORotate(transform(), {0, 0, 0}, kRecallSeconds);
  if (mDeadCallback) {
    // Set before the callback, so a CheckDead made from inside it does nothing.
    isRecycled = true;
    mDeadCallback(this);
  }
}

void NewBall::CheckDead() {
  if (mRank <= 0 || isRecycled) return;
  --mRank;
  if (mRank > 0) {
    engine::Vec2 v = mRigibody->velocity();
    // With a life left the ball is sent up again from the home's height: a vy of -9 becomes 9, and
    // vx stays.
    if (v.y < 0) v.y = -v.y;
    mRigibody->SetVelocity(v);
    ToParentHeight();
    if (mDoubleLife) mDoubleLife->SetActive(false);
    return;
  }
  EndFlight();
}

// Glides the ball to the target and then ends its flight. A ball already recalled or recycled is
// left alone.
void NewBall::Recall(engine::Vec3 target) {
  if (isRecycled || isFallingDown) return;
  isFallingDown = true;
  gameObject()->SetLayer(LayerManager::kLayerFallingBall);
  // Spare lives are dropped, so the CheckDead after the tween ends the flight instead of bouncing
  // the ball.
  mRank = 1;
  mRigibody->SetVelocity({0, 0});
  mRigibody->SetAngularVelocity(0);
  // The ball may be destroyed while the tween runs; the Ref then tests false.
  engine::Ref<NewBall> self(this);
  engine::DOMove(transform(), target, kRecallSeconds).OnComplete([self] {
    if (self) self->CheckDead();
  });
}

void NewBall::FallDown() {
  engine::Vec3 target = transform().position();
  if (engine::Transform* parent = Home()) target.y = parent->position().y;
  Recall(target);
}

void NewBall::UndoFallDown(engine::Vec3 position) { Recall(position); }

// The flight can still end, but nobody is told and isRecycled stays false.
void NewBall::GiveUp() {
  mDeadCallback = nullptr;
  mVelocity = {0, 0};
}

void NewBall::DoubleLife() {
  isDoubleLife = true;
  // Rank 1 becomes 2, so the next CheckDead bounces the ball instead of ending its flight.
  ++mRank;
  if (mDoubleLife) mDoubleLife->SetActive(true);
}

void NewBall::CreateFaker() {
  isFaker = true;
  const engine::Vec3 home = Home() ? Home()->lossyScale() : engine::Vec3{1, 1, 1};
  transform().SetLocalScale(engine::Vec3{home.x, home.y, 1} * kFakerScale);
}

void NewBall::Shuffle() {
  const engine::Vec2 v = mRigibody->velocity();
  // Turns the course by a random angle of up to 60 degrees either way. The speed becomes
  // BallSpeed, whatever it was before.
  const float angle = std::atan2(v.y, v.x) * engine::kRad2Deg + static_cast<float>(engine::Random::Range(-60, 60));
  mRigibody->SetVelocity(GetNewVelocity(angle));
}

engine::Vec2 NewBall::GetNewVelocity(float angle) const {
  const float r = angle * engine::kDeg2Rad;
  return engine::Vec2{std::cos(r), std::sin(r)} * BallSpeed();
}

void NewBall::RotateShoot(float angle) { mRigibody->SetVelocity(GetNewVelocity(angle)); }

void NewBall::ChangePosition(engine::Vec3 position) {
  if (mRigibody) mRigibody->SetPosition(position.xy());
  transform().SetPosition(position);
}

// Ends the flight whatever mRank says, so a second life does not help here, and hides the ball
// once the callback has run.
void NewBall::GoToBlackHold() {
  shot_ = false;
  mRigibody->SetVelocity({0, 0});
  ToParentHeight();
  mRigibody->SetAngularVelocity(0);
  engine::DORotate(transform(), {0, 0, 0}, kRecallSeconds);
  if (mDeadCallback) {
    isRecycled = true;
    mDeadCallback(this);
  }
  gameObject()->SetActive(false);
}
