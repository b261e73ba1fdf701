/*
 * Splits a ball that enters the prop: the ball is centred and marked here, then the board's
 * launcher makes the second one.
 */
#include "pieces/NewFaker.h"

#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewFaker, pieces::BuildTriggerProp<NewFaker>("NewFaker", "Faker"))
MEMBER_REGISTER_CODE(9, NewFaker::Create)

void NewFaker::OnTriggerEnter2D(engine::Collider2D* other) {
  if (NewBall* ball = pieces::EnteringBall(other); ball && !IsDead()) FakerHit(ball);
}

void NewFaker::FakerHit(NewBall* ball) {
  if (ball->isFaker) return;
  if (Speaker::Instance) Speaker::Instance->PlayHitFaker();
  // Moved before the split, so that the launcher finds the ball at the prop's centre.
  ball->ChangePosition(GetCenterWorldPosition());
  ball->CreateFaker();
  // The launcher turns this ball one way and releases the second one the other way.
  if (UIBoardLevel* board = Board(); board && board->Link()) board->Link()->CreateFakerBall(ball);
  // Runs even when there is no launcher to make the second ball.
  PropHit();
}
