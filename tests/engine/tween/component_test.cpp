#include <cmath>

#include "tween_fixture.h"

using namespace engine;

namespace {

// A pop-up's show animation as a template builder sets it up: grow from nothing, played by code.
TweenComponent* AddGrow(SceneObject* o, int loops = 1, LoopType type = LoopType::Restart) {
  auto* c = o->AddComponent<TweenComponent>();
  c->kind = TweenComponent::Kind::Scale;
  c->from = {0, 0, 0};
  c->to = {1, 1, 1};
  c->useFrom = true;
  c->duration = 0.2f;
  c->ease = Ease::Linear;
  c->loops = loops;
  c->loopType = type;
  c->autoPlay = false;
  return c;
}

}  // namespace

TEST_F(TweenTest, ComponentPlaysForwardBackwardsAndRestarts) {
  SceneObject* o = SceneObject::Create("dialog");
  TweenComponent* c = AddGrow(o);
  int completes = 0;
  c->onComplete = [&] { ++completes; };
  Frames(3);
  EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));  // not autoplayed

  c->DOPlayForward();
  Frames(12);
  EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completes, 1);
  Frames(5);
  EXPECT_TRUE(c->tween().IsActive());  // kept for the way back

  c->DOPlayBackwards();
  Frames(6);
  EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4f);
  Frames(6);
  EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_FALSE(c->IsPlaying());

  c->DOPlayForward();
  Frames(3);
  EXPECT_NEAR(o->transform().localScale().x, 0.25f, 1e-4f);
  c->DORestart();  // the start value shows at once
  EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 0));
  Frames(12);
  EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completes, 2);

  c->DOPause();
  c->DOPlayBackwards();
  Frames(3);
  c->DOPause();
  const float paused = o->transform().localScale().x;
  Frames(5);
  EXPECT_EQ(o->transform().localScale().x, paused);
}

TEST_F(TweenTest, ComponentFullDurationCountsLoops) {
  SceneObject* o = SceneObject::Create("o");
  TweenComponent* once = AddGrow(o);
  TweenComponent* twice = AddGrow(o, 2, LoopType::Yoyo);
  TweenComponent* endless = AddGrow(o, -1);
  once->delay = 0.5f;  // waited for separately: not part of the duration
  EXPECT_FLOAT_EQ(once->Duration(), 0.2f);
  EXPECT_FLOAT_EQ(twice->Duration(), 0.4f);
  EXPECT_FLOAT_EQ(twice->Duration(false), 0.2f);
  EXPECT_TRUE(std::isinf(endless->Duration()));
  twice->DORestart();  // the same answer once the tween exists
  EXPECT_FLOAT_EQ(twice->Duration(), 0.4f);
  Frames(24);
  EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 0));  // yoyo: out and back
}

TEST_F(TweenTest, ComponentAutoPlaysOnStartAndOnEveryEnabling) {
  SceneObject* o = SceneObject::Create("pulse");
  auto* c = o->AddComponent<TweenComponent>();
  c->kind = TweenComponent::Kind::LocalMove;
  c->to = {0, 2, 0};
  c->relative = true;
  c->duration = 0.1f;
  c->ease = Ease::Linear;
  o->transform().SetLocalPosition({1, 1, 0});
  Frames(6);
  EXPECT_NEAR(o->transform().localPosition().y, 3, 1e-4f);
  EXPECT_TRUE(c->tween().IsComplete());

  o->SetActive(false);
  o->SetActive(true);  // restarts from the start values found the first time
  EXPECT_EQ(o->transform().localPosition(), Vec3(1, 1, 0));
  Frames(3);
  EXPECT_NEAR(o->transform().localPosition().y, 2, 1e-4f);
}

TEST_F(TweenTest, ComponentFadesWhatTheBuilderPointsItAt) {
  SceneObject* o = SceneObject::Create("label");
  Color textColor{0.2f, 0.4f, 0.6f, 1};
  auto* c = o->AddComponent<TweenComponent>();
  c->kind = TweenComponent::Kind::Fade;
  c->fromAlpha = 1;
  c->toAlpha = 0;
  c->useFrom = true;
  c->duration = 0.1f;
  c->autoPlay = false;
  c->curve = AnimationCurve::Linear(0, 0, 1, 1);
  SceneObject* text = SceneObject::Create("text", &o->transform());
  c->SetColorAccess(text, [&] { return textColor; }, [&](Color v) { textColor = v; });
  c->DOPlayForward();
  Frames(3);
  EXPECT_NEAR(textColor.a, 0.5f, 1e-4f);
  EXPECT_EQ(textColor.r, 0.2f);
  Frames(3);
  EXPECT_EQ(textColor.a, 0);

  // The text goes first: the fade goes with it, the component stays.
  Quiet();
  c->DORestart();
  Frames(2);
  DestroyImmediate(text);
  const float alpha = textColor.a;
  Frames(6);
  EXPECT_EQ(textColor.a, alpha);
  EXPECT_FALSE(c->tween().IsActive());  // and is not made again without its text

  // Without a colour to work on it refuses.
  auto* broken = o->AddComponent<TweenComponent>();
  broken->kind = TweenComponent::Kind::Color;
  broken->autoPlay = false;
  broken->DORestart();
  EXPECT_FALSE(broken->tween().IsActive());
}

TEST_F(TweenTest, ComponentTweenDiesWithItsComponentOrObject) {
  SceneObject* o = SceneObject::Create("o");
  TweenComponent* c = AddGrow(o);
  c->DOPlayForward();
  Frames(3);
  TweenHandle h = c->tween();
  DestroyImmediate(c);
  EXPECT_FALSE(h.IsActive());
  const Vec3 s = o->transform().localScale();
  Frames(12);
  EXPECT_EQ(o->transform().localScale(), s);

  // Aimed at a child that is destroyed first: replaying finds it gone instead of touching it.
  Quiet();
  SceneObject* child = SceneObject::Create("icon", &o->transform());
  TweenComponent* aimed = AddGrow(o);
  aimed->SetTarget(&child->transform());
  aimed->DORestart();
  Frames(3);
  EXPECT_NEAR(child->transform().localScale().x, 0.25f, 1e-4f);
  DestroyImmediate(child);
  Frames(1);
  aimed->DORestart();
  EXPECT_FALSE(aimed->tween().IsActive());

  TweenComponent* d = AddGrow(o);
  d->DOPlayForward();
  TweenHandle h2 = d->tween();
  Destroy(o);
  Frames(1);
  EXPECT_FALSE(h2.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
