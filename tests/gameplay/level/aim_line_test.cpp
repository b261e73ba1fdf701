// The aim line's circle casts against the board's real colliders, and the legs it draws.
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

// One brick straight above the launcher, in the middle column of an 11-column board.
NewBrickParent* PlayOneBrickAbove(GameLevelTest& t) {
  std::vector<std::vector<int>> types(1, std::vector<int>(11, 0)), values(1, std::vector<int>(11, 0));
  types[0][5] = 1;
  values[0][5] = 9;
  t.Play(types, values, 5);
  for (int r = 0; r <= t.board->Rows(); ++r)
    if (auto* b = dynamic_cast<NewBrickParent*>(t.board->AnchorAt(r, 5))) return b;
  return nullptr;
}

TEST_F(GameLevelTest, StraightUpTheLineStopsUnderTheBrickAndComesStraightBack) {
  NewBrickParent* brick = PlayOneBrickAbove(*this);
  ASSERT_NE(brick, nullptr);
  UILine* line = shooter->mLine;
  line->Aim(90, false);
  ASSERT_EQ(line->ContactPoints().size(), 2u);
  const engine::Vec2 origin = line->transform().position().xy();
  auto* box = brick->gameObject()->GetComponent<engine::BoxCollider2D>();
  const float faceBottom = brick->transform().TransformPoint({box->offset().x, box->offset().y - box->size().y / 2, 0}).y;
  const engine::Vec2 touch = line->ContactPoints()[0];
  EXPECT_NEAR(touch.x, origin.x, 1e-3f);
  EXPECT_NEAR(touch.y, faceBottom - line->mCircleRadius, 2e-3f);
  // Segment 0 runs there, in canvas units (128 to a world unit here); segment 1 goes straight down.
  EXPECT_NEAR(line->mLineLists[0]->sizeDelta().y, (touch.y - origin.y) * 128, 0.5f);
  EXPECT_NEAR(line->mLineLists[0]->localEulerAngles().z, 0, 1e-3f);
  EXPECT_FLOAT_EQ(line->mLineLists[1]->sizeDelta().y, UILine::kLastLegLength);
  EXPECT_NEAR(std::fmod(line->mLineLists[1]->eulerAngles().z + 720, 360), 180, 1e-2f);
  EXPECT_TRUE(line->mLineLists[0]->gameObject()->activeSelf());
  EXPECT_TRUE(line->mLineLists[1]->gameObject()->activeSelf());
  EXPECT_FALSE(line->mLineLists[2]->gameObject()->activeSelf());
  EXPECT_FALSE(line->mLineLists[3]->gameObject()->activeSelf());
}

TEST_F(GameLevelTest, TheSuperAimStopsAtTheBottomAndOtherwiseDrawsFourLegs) {
  PlayOneBrickAbove(*this);
  UILine* line = shooter->mLine;
  line->Aim(90, true);
  ASSERT_EQ(line->ContactPoints().size(), 2u) << "the second contact is the bottom";
  EXPECT_TRUE(line->mLineLists[1]->gameObject()->activeSelf());
  EXPECT_FALSE(line->mLineLists[2]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(line->mLineLists[1]->sizeDelta().y, UILine::kLastLegLength);
  // A slanted aim bounces between the walls: four legs, the last one long.
  line->Aim(30, true);
  ASSERT_EQ(line->ContactPoints().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(line->mLineLists[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
  EXPECT_FLOAT_EQ(line->mLineLists[3]->sizeDelta().y, UILine::kLastLegLength);
  EXPECT_LT(line->mLineLists[2]->sizeDelta().y, UILine::kLastLegLength);
  // Without it the same aim shows two.
  line->Aim(30, false);
  EXPECT_FALSE(line->mLineLists[2]->gameObject()->activeSelf());
  EXPECT_FALSE(line->mLineLists[3]->gameObject()->activeSelf());
}

TEST_F(GameLevelTest, TheCastRadiusIsTheBallsInWorldUnits) {
  PlayOneBrickAbove(*this);
  EXPECT_NEAR(shooter->mLine->mCircleRadius, 5.0f / 128.0f, 1e-6f);
}

}  // namespace
}  // namespace leveltest
