/*
 * Gives a second life to a ball that touches the prop, unless the ball already has the mark or the
 * prop is dead.
 */
#include "pieces/NewDoubleLife.h"

#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewDoubleLife, pieces::BuildTriggerProp<NewDoubleLife>("NewDoubleLife", "DoubleLife"))
MEMBER_REGISTER_CODE(8, NewDoubleLife::Create)

void NewDoubleLife::OnTriggerEnter2D(engine::Collider2D* other) {
  if (NewBall* ball = pieces::EnteringBall(other); ball && !IsDead()) DoubleLifeHit(ball);
}

void NewDoubleLife::DoubleLifeHit(NewBall* ball) {
  // A split copy is made with the mark already set.
  if (ball->isDoubleLife) return;
  if (Speaker::Instance) Speaker::Instance->PlayHitDoubleLife();
  ball->DoubleLife();
  // Reached only when a life was given, so a ball already marked does not use up the prop.
  PropHit();
}
