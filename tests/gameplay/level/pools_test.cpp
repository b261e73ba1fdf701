// The pools of balls and break effects, and the effects the controller shows for the board.
#include "engine/render/ParticleSystem.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

// The second recycle must leave the list alone: a ball listed twice could be handed out by two
// later pops at once.
TEST_F(GameLevelTest, ABallGivenBackTwiceIsPooledOnce) {
  WidgetPool* pool = WidgetPool::Instance();
  // Counts are compared with this reading, so the test doesn't depend on how many balls the pool
  // starts with.
  const size_t idle = pool->balls.size();
  NewBall* ball = pool->PopBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(pool->balls.size(), idle - 1);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  pool->RecycleBall(ball);
  pool->RecycleBall(ball);
  EXPECT_EQ(pool->balls.size(), idle);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

TEST_F(GameLevelTest, AnEleventhBreakWithinFourSecondsGrowsThePoolForGood) {
  WidgetPool* pool = WidgetPool::Instance();
  ASSERT_EQ(pool->brickBreakEffects.size(), 10u);
  std::vector<engine::Ref<engine::SceneObject>> taken;
  // All eleven are taken within one frame, so none can return in between; the eleventh finds the
  // list empty and still has to be a live object.
  for (int i = 0; i < 11; ++i) taken.emplace_back(pool->PopBrickBreakEffect());
  EXPECT_TRUE(pool->brickBreakEffects.empty());
  for (auto& o : taken) ASSERT_TRUE(o && o->activeSelf());
  const double t0 = engine::Time::time();
  // The list reaches 11, one more than at the start, because the extra effect is kept when it
  // returns.
  ASSERT_TRUE(FramesUntil([&] { return pool->brickBreakEffects.size() == 11; }, 400));
  EXPECT_NEAR(engine::Time::time() - t0, WidgetPool::kEffectReturnSeconds, 1.0 / 30);
  for (auto& o : taken) EXPECT_FALSE(o->activeSelf());
}

TEST_F(GameLevelTest, EffectsAreSizedForTheBoardAndTinted) {
  const float s = 11.0f / 9.0f;
  control->mGameLevelColumnCount = 9;
  control->mGameLevelScaleRate = s;
  control->ShowAddBallBreakEffect({1, 2, 0});
  engine::SceneObject* burst = nullptr;
  // Idle copies carry the same name, so the active check picks out the burst just shown.
  for (engine::Transform* o : WidgetPool::Instance()->transform().Children())
    if (o->gameObject()->name() == "ef_hit_addballbreak" && o->gameObject()->activeSelf()) burst = o->gameObject();
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->transform().position().x, 1, 1e-5f);
  // The scale sits on the burst's children: 11 / 9 gives 1.2222 for nine columns.
  for (engine::Transform* child : burst->transform().Children()) EXPECT_NEAR(child->localScale().x, s, 1e-6f);
  EXPECT_NEAR(s, 1.2222222f, 1e-6f);

  const engine::Color red{1, 0, 0, 1};
  control->ShowBrickBreakEffect({0, 0, 0}, red);
  bool tinted = false;
  for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
    if (p->gameObject()->activeInHierarchy() && p->transform().parent()->gameObject()->name() == "ef_hit_blockbreak") {
      EXPECT_EQ(p->main().startColor.r, 1);
      // Green tells the tint from plain white, whose red is also 1.
      EXPECT_EQ(p->main().startColor.g, 0);
      EXPECT_NEAR(p->transform().localScale().x, s, 1e-6f);
      tinted = true;
    }
  // Without this flag the test would pass when no particle system matched.
  EXPECT_TRUE(tinted);
}

}  // namespace
}  // namespace leveltest
