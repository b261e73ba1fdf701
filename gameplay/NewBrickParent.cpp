/*
 * Runs a numbered brick from its appearance to its break. mRank is both its hit points and the
 * number shown. BrickHit takes damage from balls and from other bricks' chain effects, applies
 * what the ball type adds, and then either refreshes the number or goes to Death. Effects and
 * callbacks can destroy the brick in the middle of a method, so a Ref to itself is tested before
 * its members are used again. Ice locks the movement flags and keeps their old values until
 * RemoveIce or the last melting step in MoveNextFloor restores them.
 */
#include "gameplay/NewBrickParent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/ColorUtility.h"
#include "framework/audio/Speaker.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace {

constexpr uint32_t kPalette[NewBrickParent::kPaletteSize] = {0xFFB922, 0xFF9D45, 0xF55959, 0xFB5EA2, 0xAA49FF,
                                                             0x2F61F4, 0x2D84EA, 0x3CA6FF, 0x69BBFF, 0x65CDF0,
                                                             0x49C7C2, 0x20B03F, 0x6ADD5B, 0x96D25D};
constexpr engine::Color kDarkNumber{0.16f, 0.18f, 0.24f, 1};
constexpr const char* kRowLaserPath = "Game/Effect/EffectRowLaser";
constexpr const char* kColumnLaserPath = "Game/Effect/EffectColumnLaser";
constexpr const char* kAroundHitPath = "Game/Effect/EffectAroundHit";
constexpr const char* kTextHitPath = "Game/Effect/EffectTextHit";
constexpr const char* kRocketBlastPath = "Game/Effect/EffectRocketBoom";

// Splits 0xRRGGBB into channels: 0xFFB922 gives 1, 185 / 255 = 0.725 and 34 / 255 = 0.133.
engine::Color Rgb(uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1};
}

bool ParseHex(const std::string& text, engine::Color& out) {
  return engine::ColorUtility::TryParseHtmlString("#" + text, out);
}

}  // namespace

void NewBrickParent::Awake() {
  NewParent::Awake();
  // Cleared first so that a second Awake does not double the list.
  mBrickColors.clear();
  for (uint32_t v : kPalette) mBrickColors.push_back(Rgb(v));
  isActive = true;
}

void NewBrickParent::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewParent::Init(parent, gridrow, gridcolumn, rank);
  // A negative rank becomes 0, which UpdateTextFace then replaces with kEmptyRankShows.
  mRank = std::max(0, rank);
  UpdateTextFace();
  mCellType = Define::Brick;
  if (UIControl::gUIControl) {
    const float s = BoardScale();
    // The brick grows from nothing to the board's scale. Without a UIControl it keeps the scale it
    // has.
    transform().SetLocalScale({0, 0, 0});
    engine::DOScale(transform(), engine::Vec3{s, s, s}, kShowSeconds).SetEase(engine::Ease::OutBack);
    RowWarning();
  }
  brickType = Define::common;
  isHitTag = false;
  canPickInRandom = true;
}

// Pulses the number of a brick in row 1, one step above row 0, where MoveNextFloor reports it to
// the board. The IsActive test keeps a second endless tween from starting on the same text.
void NewBrickParent::RowWarning() {
  if (mGridRow != 1 || !mRankText || aniWarningScale.IsActive()) return;
  mRankText->transform().SetLocalScale({1, 1, 1});
  aniWarningScale = engine::DOScale(mRankText->transform(), kWarningScale, kWarningSeconds)
                        .SetEase(engine::Ease::OutBounce)
                        .SetLoops(-1, engine::LoopType::Restart);
}

void NewBrickParent::SetFaceColor(engine::Color c) {
  if (mFace) mFace->SetColor(c);
  // White numbers vanish on the pale faces of picture levels; those get dark ones.
  constexpr float kPaleFace = 0.75f;
  // Weights the channels by how bright they look. The palette's 0xFFB922 comes to 0.74 and keeps a
  // white number; pure white comes to 1 and gets the dark one.
  const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  if (mRankText) mRankText->SetColor(luminance > kPaleFace ? kDarkNumber : engine::Color::White());
}

engine::Color NewBrickParent::FaceColor() const { return mFace ? mFace->color() : engine::Color::White(); }

// Mode 1 fades from the given colour as the brick loses points, mode 2 keeps that colour, and
// other values use the palette. Call it after mRank is set, since the fade is spread over the
// current rank.
void NewBrickParent::InitColorBrick(int iscolorful, const std::string& colorhex) {
  isColorful = iscolorful;
  if (iscolorful != 1 && iscolorful != 2) return;
  std::string text = colorhex;
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  engine::Color c;
  if (!ParseHex(text, c)) {
    engine::Log::Write("cannot analysis colorhex = " + text);
    return;
  }
  SetFaceColor(c);
  originalColor = c;
  originalRank = mRank;
  const engine::Color p = mBrickColors[static_cast<size_t>(engine::Random::Range(0, kPaletteSize))];
  const float n = mRank > 0 ? static_cast<float>(mRank) : 1.0f;
  // The change per lost point towards a random palette colour. Red going from 1.0 to 0.5 over 10
  // points gives 0.05, so after 4 hits UpdateTextFace shows 0.8.
  mColorRate = {(c.r - p.r) / n, (c.g - p.g) / n, (c.b - p.b) / n};
}

void NewBrickParent::UpdateTextFace() {
  // Rank 0 is overwritten here, so a brick that has just been used up must go to Death and not
  // through this method.
  if (mRank == 0) mRank = kEmptyRankShows;
  if (mRankText) mRankText->SetText(std::to_string(mRank));
  if (isColorful == 2) return;
  if (isColorful == 1) {
    const float lost = static_cast<float>(originalRank - mRank);
    SetFaceColor({originalColor.r - mColorRate[0] * lost, originalColor.g - mColorRate[1] * lost,
                  originalColor.b - mColorRate[2] * lost, 1});
    return;
  }
  if (mRank == 1) {
    SetFaceColor(mBrickColors[static_cast<size_t>(engine::Random::Range(0, kPaletteSize))]);
    return;
  }
  // Rank 1 was handled above; the others cycle through the palette. With its 14 colours rank 16
  // gives 15 % 14 = 1, the second colour. The second modulo keeps a negative rank inside the
  // array.
  const int index = ((mRank - 1) % kPaletteSize + kPaletteSize) % kPaletteSize;
  SetFaceColor(mBrickColors[static_cast<size_t>(index)]);
}

void NewBrickParent::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (IsDead() || !collision.gameObject || collision.gameObject->layer() != LayerManager::kLayerBall) return;
  if (NewBall* ball = collision.gameObject->GetComponent<NewBall>()) BrickHit(ball, &collision);
}

// Builds the callback that Death runs once the brick is off the board, so the win check no longer
// counts it. It holds a Ref because the brick may be gone by then.
Callback<> NewBrickParent::ScoreCheckPoint() {
  engine::Ref<NewBrickParent> self(this);
  return [self] {
    NewBrickParent* brick = self.Get();
    if (!brick) return;
    UIBoardLevel* board = brick->Board();
    if (board && board->Link()) board->Link()->CheckGameWinAndSpeedUp();
    if (UIControl* control = UIControl::gUIControl; control && board)
      control->ShowFlyText(brick->transform().position(), std::to_string(board->GetCurrentBreakBrickScore()));
  };
}

// Hits the listed bricks without a ball: each loses 1 point and sets off no ball effect, so chains
// do not spread. The list is copied into Refs because one hit may destroy bricks that come later
// in it.
void NewBrickParent::ChainHit(const std::vector<NewBrickParent*>& list, bool laser) {
  if (laser && Speaker::Instance) Speaker::Instance->PlayHitLaser();
  std::vector<engine::Ref<NewBrickParent>> refs(list.begin(), list.end());
  for (auto& r : refs)
    if (r && r.Get() != this) r->BrickHit(nullptr, nullptr);
}

// A dead brick, one under ice of effective level 3, one marked by an aim target and one without
// points ignore the hit. Otherwise the damage comes off first, then the ball type acts, and only
// then is it decided whether the brick survives.
void NewBrickParent::BrickHit(NewBall* ball, const engine::Collision2D* coll) {
  if (IsDead()) return;
  if (iceBarrier && !iceBarrier->CanHit()) return;
  if (isHitTag || mRank <= 0) return;
  engine::Ref<NewBrickParent> self(this);
  engine::Ref<NewBall> ballRef(ball);
  const int damage = ball ? ball->mPower : 1;
  if (ball && damage >= 2) {
    if (!effectTextHit && engine::Templates::Has(kTextHitPath)) {
      engine::Vec3 at = coll && coll->contactCount > 0 ? engine::Vec3(coll->contacts[0].point) : transform().position();
      effectTextHit = engine::Instantiate(kTextHitPath, &transform());
      if (effectTextHit) effectTextHit->transform().SetPosition(at);
    }
    // Damage 2 calls ShowPower0 and damage 4 calls ShowPower2. The effect is placed at the contact
    // point when it is made and reused for later hits.
    if (effectTextHit) engine::Operations::CallOnObject(effectTextHit.Get(), "ShowPower" + std::to_string(damage - 2));
  }
  mRank -= damage;
  if (ball) ball->NoteProgress();
  if (ball) {
    switch (ball->mBallType) {
      case 1:
        ChainHit(GetColumnLaserHitBricks(coll), true);
        // The chain can break other bricks and run their callbacks, so this brick may no longer
        // exist.
        if (self) ShowColumnLaser();
        break;
      case 2:
        ChainHit(GetRowLaserHitBricks(coll), true);
        if (self) ShowRowLaser();
        break;
      case 3:
        ChainHit(GetCrossLaserHitBricks(coll), true);
        if (self) {
          ShowColumnLaser();
          ShowRowLaser();
        }
        break;
      case 4:
        // The overlay is made hidden with an extra level, so it stores 3 but counts as 2: the
        // brick can still be hit, and the next floor step leaves it at 2.
        CreateIceBarrier(2, false);
        ShowIceBarrier();
        break;
      case 5:
        mRank = 0;
        if (Speaker::Instance) Speaker::Instance->PlayBoomBall();
        if (ballRef) ballRef->GoToBlackHold();
        break;
      case 6: {
        mRank = 0;
        // Two passes: the neighbours are first set inactive together, then killed one by one, so
        // the callbacks of the first death already find the others inactive. The Refs cover
        // neighbours destroyed along the way.
        std::vector<engine::Ref<NewBrickParent>> around;
        for (NewBrickParent* b : GetAroundHitBricks(coll))
          if (b != this) around.emplace_back(b);
        for (auto& b : around)
          if (b) b->SetIsActive(false);
        for (auto& b : around)
          if (b) b->Death(b->ScoreCheckPoint(), true, true);
        if (Speaker::Instance) Speaker::Instance->PlayBoomBall();
        if (ballRef) ballRef->GoToBlackHold();
        break;
      }
      case 7:
        // Breaks the brick like type 5, but the ball flies on.
        mRank = 0;
        if (Speaker::Instance) Speaker::Instance->PlayBoomBall();
        break;
      case 8: {
        ShowAroundHit();
        ChainHit(GetAroundHitBricks(coll), false);
        break;
      }
      default:
        break;
    }
  }
  // If a chain has already finished this brick, going on would count its hit and death twice.
  if (!self || IsDead()) return;
  PlayHitEffect();
  if (!self) return;
  if (UIBoardLevel* board = Board(); board && board->Link()) board->Link()->OnSomethingHit();
  if (Speaker::Instance) Speaker::Instance->PlayHitBrick();
  // Must come before UpdateTextFace, which would turn rank 0 back into a positive number or
  // whatever kEmptyRankShows holds.
  if (mRank <= 0) {
    Death(ScoreCheckPoint(), true, true);
    return;
  }
  if (mScaleAnim) mScaleAnim->DORestart();
  UpdateTextFace();
}

// The board picks the bricks by this brick's own cell and the collision is not used; the three
// methods below work the same way. Without a board the list is empty.
std::vector<NewBrickParent*> NewBrickParent::GetColumnLaserHitBricks(const engine::Collision2D*) {
  UIBoardLevel* board = Board();
  return board ? board->GetColumnBricks(mGridColumn, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> NewBrickParent::GetRowLaserHitBricks(const engine::Collision2D*) {
  UIBoardLevel* board = Board();
  return board ? board->GetRowBricks(mGridRow, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> NewBrickParent::GetCrossLaserHitBricks(const engine::Collision2D*) {
  UIBoardLevel* board = Board();
  return board ? board->GetCrossBricks(mGridRow, mGridColumn, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> NewBrickParent::GetAroundHitBricks(const engine::Collision2D*) {
  UIBoardLevel* board = Board();
  return board ? board->GetAroundBricks(mGridRow, mGridColumn) : std::vector<NewBrickParent*>{};
}

// Makes the effect on first use, keeps it in the slot and starts it by operation name. If the
// effect has been destroyed, the Ref is empty and the next call makes a new one.
void NewBrickParent::PlayChildEffect(engine::Ref<engine::SceneObject>& slot, const char* path, engine::Vec3 local,
                                     const char* operation) {
  if (!slot) {
    if (!engine::Templates::Has(path)) return;  // the effect's class is not in the game yet
    slot = engine::Instantiate(path, &transform());
    if (!slot) return;
    slot->transform().SetLocalPosition(local);
  }
  engine::Operations::CallOnObject(slot.Get(), operation);
}

void NewBrickParent::ShowColumnLaser() { PlayChildEffect(mColumnLaserAnimation, kColumnLaserPath, {}, "ShowLaser"); }
void NewBrickParent::ShowRowLaser() { PlayChildEffect(mRowLaserAnimation, kRowLaserPath, {}, "ShowLaser"); }
void NewBrickParent::ShowAroundHit() { PlayChildEffect(mEffectAroundHit, kAroundHitPath, {}, "Play"); }

void NewBrickParent::Death(bool playparticle) { Death(nullptr, false, playparticle); }

// MarkDead lets only the first call through. The brick leaves the board before checkPoint runs, so
// the win check sees the board without it. Both calls may destroy the brick, which is why self
// guards the last steps.
void NewBrickParent::Death(Callback<> checkPoint, bool playeffect, bool playparticle) {
  if (!MarkDead()) return;
  isActive = false;
  if (playparticle)
    if (UIControl* control = UIControl::gUIControl) control->ShowBrickBreakEffect(GetCenterWorldPosition(), FaceColor());
  engine::Ref<NewBrickParent> self(this);
  if (UIBoardLevel* board = Board()) board->RemoveCellObjectItem(mGridRow, mGridColumn, true, this);
  if (checkPoint) checkPoint();
  if (self && playeffect) PlayEffect();
  if (self) engine::Destroy(gameObject());
}

void NewBrickParent::BoomDeath(Callback<> checkPoint, bool playboomeffect, bool playeffect) {
  if (!MarkDead()) return;
  isActive = false;
  UIBoardLevel* board = Board();
  if (playboomeffect && board && engine::Templates::Has(kRocketBlastPath)) {
    // The blast hangs on the board's brick parent, not on this brick, so it outlives the Destroy
    // below.
    if (engine::SceneObject* blast = engine::Instantiate(kRocketBlastPath, board->mBrickParent)) {
      blast->transform().SetPosition(GetCenterWorldPosition());
      if (auto* r = blast->GetComponentInChildren<engine::SpriteRenderer>()) r->SetColor(FaceColor());
      for (auto* particles : blast->GetComponentsInChildren<engine::ParticleSystem>()) particles->SetStartColor(FaceColor());
    }
  }
  engine::Ref<NewBrickParent> self(this);
  if (board) board->RemoveCellObjectItem(mGridRow, mGridColumn, true, this);
  if (checkPoint) checkPoint();
  if (self && playeffect) PlayEffect();
  if (self) engine::Destroy(gameObject());
}

void NewBrickParent::CreateIceBarrier(int icestate, bool isInit) { MakeIceOverlay(icestate, 1, IceBarrier::kSquare, isInit); }

void NewBrickParent::MakeIceOverlay(int icestate, int size, int kind, bool isInit) {
  // Old ice goes first, which restores the movement flags. Otherwise SetIceState would save the
  // locked values as the originals and the brick would stay fixed after melting.
  RemoveIce();
  iceBarrier = IceBarrier::Create(&transform(), icestate, size, kind);
  if (!iceBarrier) return;
  // Has to follow Create, which puts the overlay at the origin.
  iceBarrier->transform().SetLocalPosition(GetCenterLocalPosition());
  SetIceState(isInit);
}

void NewBrickParent::RemoveIce() {
  // Without ice the saved flags may be out of date, so they must not be copied back.
  if (!iceBarrier) return;
  iceBarrier->Delete();
  iceBarrier.Reset();
  isFixed = originalIsFixed;
  canSpannable = originalCanSpannable;
  mIceTextOutline = false;
  if (mRankText) mRankText->SetOutline(engine::Color::Black(), 0);
}

// Locks the brick in place and saves its flags. Ice that comes with the level is complete at this
// point; ice added during play stays hidden until ShowIceBarrier and gets the extra level that the
// next floor step takes away.
void NewBrickParent::SetIceState(bool isInit) {
  if (!iceBarrier) return;
  originalIsFixed = isFixed;
  originalCanSpannable = canSpannable;
  isFixed = true;
  canSpannable = false;
  mIceTextOutline = true;
  if (mRankText) mRankText->SetOutline(engine::Color(0.6f, 0.85f, 1, 1), 2);
  if (isInit) return;
  iceBarrier->gameObject()->SetActive(false);
  iceBarrier->PlusIceState();
  if (UIBoardLevel* board = Board()) board->SignNewInfo(this, mGridRow);
}

// Saves and locks the flags again, for when they were changed after the ice was made. They must
// hold their unfrozen values at the call, since those are what melting restores.
void NewBrickParent::CheckIceToFix() {
  if (!iceBarrier) return;
  originalIsFixed = isFixed;
  originalCanSpannable = canSpannable;
  isFixed = true;
  canSpannable = false;
}

int NewBrickParent::GetIceState() const { return iceBarrier ? iceBarrier->GetIceState() : 0; }
int NewBrickParent::GetEffectiveIceState() const { return iceBarrier ? iceBarrier->EffectiveLevel() : 0; }

void NewBrickParent::ShowIceBarrier() {
  if (iceBarrier) iceBarrier->gameObject()->SetActive(true);
}

void NewBrickParent::CreateAimTarget(bool isRocket) {
  // While set, BrickHit ignores hits on this brick. DeleteAimTarget, UndoBrick and
  // UpdateStateFloor clear it.
  isHitTag = true;
  if (mAimTarget) engine::DestroyImmediate(mAimTarget.Get());
  mAimTarget = engine::Instantiate(isRocket ? "Game/Base/AimRocket" : "Game/Base/AimIce", &transform());
  if (mAimTarget) {
    mAimTarget->transform().SetLocalPosition(GetCenterLocalPosition());
    mAimTarget->transform().SetLocalScale({1, 1, 1});
  }
}

void NewBrickParent::DeleteAimTarget() {
  isHitTag = false;
  if (mAimTarget) engine::DestroyImmediate(mAimTarget.Get());
  mAimTarget.Reset();
}

// Puts back an earlier state of the brick. The ice level is read from the code as in
// MemberManager::SplitIce, so 401 gives level 2 and 400 level 1. A colour of "0" means that none
// was stored.
void NewBrickParent::UndoBrick(int newtype, int newrank, const std::string& newcolor) {
  int level = 0;
  if (newtype > 200 && newtype <= 400) level = 1;
  else if (newtype > 400 && newtype <= 600) level = 2;
  else if (newtype > 600 && newtype <= 800) level = 3;
  engine::Color c;
  if (newcolor != "0" && ParseHex(newcolor, c)) SetFaceColor(c);
  RemoveIce();
  // Passing true brings the ice back visible and without an extra level.
  if (level > 0) CreateIceBarrier(level, true);
  DeleteAimTarget();
  mRank = newrank;
  UpdateTextFace();
  isActive = true;
  isHitTag = false;
}

void NewBrickParent::CutValue() {
  if (UIControl* control = UIControl::gUIControl) control->ShowBrickBreakEffect(GetCenterWorldPosition(), FaceColor());
  if (mRank > 1) {
    // Halves and rounds up: 7 becomes 4 and 2 becomes 1. Rank 1 stays, so this never breaks a
    // brick.
    mRank = (mRank + 1) / 2;
    UpdateTextFace();
  }
}

// Direction from the centre of the face to the first contact, from 0 up to but not including 360:
// right is 0, above 90, left 180, below 270. Without a contact it is 0 as well.
float NewBrickParent::GetBallHitAngle(const engine::Collision2D* coll) const {
  if (!coll || coll->contactCount <= 0) return 0;
  const engine::Vec3 centre = mFace ? mFace->transform().position() : transform().position();
  const engine::Vec2 d = coll->contacts[0].point - centre.xy();
  float a = std::atan2(d.y, d.x) * engine::kRad2Deg;
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which is brought back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

void NewBrickParent::UpdateStateFloor(const NewCell& cell) {
  NewParent::UpdateStateFloor(cell);
  RowWarning();
  isHitTag = false;
  canPickInRandom = true;
}

void NewBrickParent::MoveNextFloor() {
  if (iceBarrier) {
    // On true the overlay has destroyed itself, so only the handle is reset here; RemoveIce would
    // delete it a second time. The flags are restored before the base class moves the brick, so
    // this step already runs unfrozen.
    if (iceBarrier->CheckToMove()) {
      iceBarrier.Reset();
      mIceTextOutline = false;
      if (mRankText) mRankText->SetOutline(engine::Color::Black(), 0);
      isFixed = originalIsFixed;
      canSpannable = originalCanSpannable;
      if (UIBoardLevel* board = Board()) board->SignNewInfo(this, mGridRow);
    }
  }
  NewParent::MoveNextFloor();
  // Tested after the base class's move, so it looks at the row the brick is in now.
  if (mGridRow == 0) {
    UIBoardLevel* board = Board();
    if (board) board->BrickReachedBottom(this);
  }
}

void NewBrickParent::MoveUp() {
  NewParent::MoveUp();
  // A killed tween leaves the number at whatever size it had reached, so the scale is set back to
  // 1.
  aniWarningScale.Kill();
  if (mRankText) mRankText->transform().SetLocalScale({1, 1, 1});
}
