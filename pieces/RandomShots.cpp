/*
 * Launches the shots that a dying rocket or ice brick sends at random bricks. Both functions ask
 * the source's board for targets, start one flight per target from the source's position and leave
 * the rest to a callback on arrival. A flight outlasts the call, so the callbacks hold engine::Ref
 * handles and look the objects up again instead of keeping raw pointers.
 */
#include "pieces/RandomShots.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "screens/UIControl.h"

namespace pieces {
namespace {

constexpr int kMaxIceLevel = 3;

// Flights start on the interface canvas (or at the scene's root without one) and move under
// their target at once.
engine::Transform* FlightParent() {
  UIControl* control = UIControl::gUIControl;
  return control && control->canvas ? &control->canvas->transform() : nullptr;
}

}  // namespace

// Without a board or targets nothing happens, not even the sound. The rocket is created before its
// target is marked, so a failed creation leaves that brick untouched.
void FireRockets(NewBrickParent* source, int count) {
  UIBoardLevel* board = source->Board();
  if (!board) return;
  const std::vector<NewBrickParent*> targets = board->GetRandomBrick(count, false, false);
  if (targets.empty()) return;
  if (Speaker::Instance) Speaker::Instance->PlayRocketShoot();
  engine::Ref<UIBoardLevel> boardRef(board);
  for (NewBrickParent* target : targets) {
    EffectRocket* rocket = EffectRocket::Create(FlightParent());
    if (!rocket) continue;
    rocket->transform().SetPosition(source->transform().position());
    target->CreateAimTarget(true);
    target->SetIsActive(false);
    engine::Ref<NewBrickParent> targetRef(target);
    rocket->AnimateGainReward(target, [boardRef, targetRef] {
      // Another hit may have removed or killed the target during the flight; then the rocket ends
      // without a second death or score.
      NewBrickParent* t = targetRef.Get();
      if (!t || t->IsDead()) return;
      // The position is read before Death, because the score text needs it after the brick may be
      // gone.
      const engine::Vec3 at = t->transform().position();
      t->Death(nullptr, true, false);
      UIBoardLevel* b = boardRef.Get();
      if (!b) return;
      b->CheckAndShowWin();
      if (UIControl* control = UIControl::gUIControl) control->ShowFlyText(at, std::to_string(b->GetCurrentBreakBrickScore()));
    });
  }
}

// The barrier exists from the moment of firing, and the arrival only shows it and removes the aim
// mark. A positive level is used for all targets; otherwise each one draws its own, the upper
// bound kMaxIceLevel + 1 being exclusive, so 1 to 3.
void FireIce(NewBrickParent* source, int count, int level) {
  UIBoardLevel* board = source->Board();
  if (!board) return;
  const std::vector<NewBrickParent*> targets = board->GetRandomBrick(count, true, false);
  if (targets.empty()) return;
  if (Speaker::Instance) Speaker::Instance->PlayIceShoot();
  for (NewBrickParent* target : targets) {
    EffectIce* shot = EffectIce::Create(FlightParent());
    if (!shot) continue;
    shot->transform().SetPosition(source->transform().position());
    target->CreateIceBarrier(level > 0 ? level : engine::Random::Range(1, kMaxIceLevel + 1), false);
    target->CreateAimTarget(false);
    engine::Ref<NewBrickParent> targetRef(target);
    shot->AnimateGainReward(target, [targetRef] {
      NewBrickParent* t = targetRef.Get();
      if (!t || t->IsDead()) return;
      t->ShowIceBarrier();
      t->DeleteAimTarget();
    });
  }
}

}  // namespace pieces
