/*
 * Reacts to a ball entering the trigger by moving it to the prop's centre, turning it and then
 * calling PropHit; a dead prop ignores balls.
 */
#include "pieces/NewShuffle.h"

#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewShuffle, pieces::BuildTriggerProp<NewShuffle>("NewShuffle", "Shuffle"))
MEMBER_REGISTER_CODE(10, NewShuffle::Create)

void NewShuffle::OnTriggerEnter2D(engine::Collider2D* other) {
  if (NewBall* ball = pieces::EnteringBall(other); ball && !IsDead()) ShuffleHit(ball);
}

void NewShuffle::ShuffleHit(NewBall* ball) {
  if (Speaker::Instance) Speaker::Instance->PlayHitFaker();
  // Centred before the turn, so the new path starts from the prop's middle.
  ball->ChangePosition(GetCenterWorldPosition());
  ball->Shuffle();
  PropHit();
}
