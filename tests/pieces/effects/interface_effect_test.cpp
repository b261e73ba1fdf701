// The interface effects over the board live 0.8 s, stand where the controller puts them and
// size with the board; the diamond counter slides in, counts up one pulse at a time and leaves.
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "pieces/UIDiamondTextItem.h"
#include "pieces/UIEFBomb.h"
#include "pieces/UIEFColumnLaser.h"
#include "pieces/UIEFRowLaser.h"
#include "pieces/UIFlyText.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

// Shows the interface effects through the board's controller and checks their place, size, growth
// and lifetime; the derived fixture does the same for the diamond counter. SetUp adds the canvas
// that the base scene is not relied on to provide, and the counter is created under it. Effects
// are found by type after each show, so the tests check or rely on there being one of a kind. Time
// is advanced by hand, and values are read on both sides of each change.
class InterfaceEffects : public BoardScene {
 protected:
  void SetUp() override {
    // The base scene comes first, because control is used two lines further down.
    BoardScene::SetUp();
    engine::SceneObject* ui = engine::SceneObject::Create<engine::RectTransform>("Canvas");
    control->canvas = ui->AddComponent<engine::Canvas>();
  }
  template <class T>
  static std::vector<T*> Live() {
    return engine::FindObjectsOfType<T>(true);
  }
};

TEST_F(InterfaceEffects, EachShowLivesForEightTenthsOfASecond) {
  const engine::Vec3 at{0.7f, -1.2f, 0};
  // The board size is set before the shows, since the effects are measured against it below.
  control->mGameLevelColumnCount = 9;
  control->mGameLevelScaleRate = 11.0f / 9;
  control->ShowBomb(at);
  // One cross call makes two objects, a row beam and a column beam.
  control->ShowCrossLaserEffert(at);
  control->ShowFlyText(at, "30");
  ASSERT_EQ(Live<UIEFBomb>().size(), 1u);
  ASSERT_EQ(Live<UIEFRowLaser>().size(), 1u);
  ASSERT_EQ(Live<UIEFColumnLaser>().size(), 1u);
  ASSERT_EQ(Live<UIFlyText>().size(), 1u);
  EXPECT_EQ(Live<UIFlyText>()[0]->mText->text(), "+30");
  // Placed: the bomb at the point, the row beam at x 0, the column beam at y 0.
  EXPECT_NEAR((Live<UIEFBomb>()[0]->transform().position() - at).Length(), 0, 1e-4f);
  EXPECT_NEAR(Live<UIEFRowLaser>()[0]->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(Live<UIEFRowLaser>()[0]->transform().position().y, at.y, 1e-4f);
  EXPECT_NEAR(Live<UIEFColumnLaser>()[0]->transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(Live<UIEFColumnLaser>()[0]->transform().position().y, 0, 1e-4f);
  // Sized with the board: 300 x s, beams as thick as s.
  auto size = [](engine::Component* c) { return static_cast<engine::RectTransform&>(c->transform()).sizeDelta(); };
  // 300 x 11 / 9 is about 366.7. Both beams keep their thickness in sizeDelta.y, so the ratio of
  // the two is 1.
  EXPECT_NEAR(size(Live<UIEFBomb>()[0]).x, 300 * 11.0f / 9, 1e-3f);
  EXPECT_NEAR(size(Live<UIEFRowLaser>()[0]).y / size(Live<UIEFColumnLaser>()[0]).y, 1, 1e-5f);
  EXPECT_GT(size(Live<UIEFRowLaser>()[0]).y, 56.0f);
  // 0.75 s and then 0.85 s lie on either side of the 0.8 s lifetime.
  Seconds(0.75f);
  EXPECT_EQ(Live<UIEFBomb>().size() + Live<UIEFRowLaser>().size() + Live<UIEFColumnLaser>().size() + Live<UIFlyText>().size(), 4u);
  Seconds(0.1f);
  EXPECT_EQ(Live<UIEFBomb>().size() + Live<UIEFRowLaser>().size() + Live<UIEFColumnLaser>().size() + Live<UIFlyText>().size(), 0u);
}

TEST_F(InterfaceEffects, BombFlashGrowsFromNothingAndBeamsOpenFromFlat) {
  control->ShowBomb({0, 0, 0});
  control->ShowRowLaserEffect({0, 0, 0});
  UIEFBomb* bomb = Live<UIEFBomb>()[0];
  UIEFRowLaser* beam = Live<UIEFRowLaser>()[0];
  // Read before any frame runs: the flash starts at scale 0 and the beam with no height. Halfway
  // through their life, at 0.4 s, both have full size.
  EXPECT_FLOAT_EQ(bomb->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(beam->transform().localScale().y, 0);
  Seconds(0.4f);
  EXPECT_NEAR(bomb->transform().localScale().x, 1, 1e-3f);
  EXPECT_NEAR(beam->transform().localScale().y, 1, 1e-3f);
}

class DiamondCounter : public InterfaceEffects {
 protected:
  void SetUp() override {
    InterfaceEffects::SetUp();
    counter = UIDiamondTextItem::Creat(&control->canvas->transform());
    ASSERT_NE(counter, nullptr);
  }
  std::string Shown() const { return counter->textDiamond->text(); }
  float X() const { return counter->transform().localPosition().x; }
  // Null until SetUp has run. The counter survives its slide out, so the tests can go on using it
  // afterwards.
  UIDiamondTextItem* counter = nullptr;
};

TEST_F(DiamondCounter, ThreeDiamondsInOneFrameSlideInOnceThenPulseOneByOne) {
  EXPECT_EQ(Shown(), "X0");
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::from.x);
  counter->Show();
  counter->Show();
  counter->Show();
  EXPECT_EQ(counter->realDiamondCount, 3) << "counted at once";
  std::vector<std::string> seen;
  for (int f = 0; f < 90; ++f) {
    Frames(1);
    // Records the text when it changes, so a number that is skipped or shown twice would alter the
    // list.
    if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"X0", "X1", "X2", "X3"}));
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::to.x);
  EXPECT_TRUE(counter->isShow);
  // 2.3 s after the last pulse (which ended at 1.2 s, 0.3 s ago) it slides out.
  Seconds(1.8f);
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::to.x);
  Seconds(0.5f);
  EXPECT_FALSE(counter->isShow);
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::from.x);
}

TEST_F(DiamondCounter, DiamondDuringTheSlideOutSlidesInAgainAndCountsOn) {
  counter->Show();
  Seconds(1.0f);
  Seconds(2.2f);  // past the stay: sliding out now
  // isShow turns false when the slide out begins, not when it ends, so the counter is still on its
  // way here.
  ASSERT_FALSE(counter->isShow);
  ASSERT_LT(X(), UIDiamondTextItem::to.x);
  counter->Show();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::to.x);
  // The count goes on from 1; leaving does not reset it.
  EXPECT_EQ(Shown(), "X2");
}

TEST_F(DiamondCounter, SetDiamondTextShowsTheCountWithoutMoving) {
  // Sets the text and the real count together, with no pulse and no slide. The 30 frames would
  // reveal a movement that starts late.
  counter->SetDiamondText(7);
  Frames(30);
  EXPECT_EQ(Shown(), "X7");
  EXPECT_EQ(counter->realDiamondCount, 7);
  EXPECT_FLOAT_EQ(X(), UIDiamondTextItem::from.x);
}

}  // namespace
}  // namespace piecetest
