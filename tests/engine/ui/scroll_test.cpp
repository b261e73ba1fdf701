#include <cmath>

#include "ui_fixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400x400 viewport at screen (100, 100) and a 400x2000 content hanging from its top edge.
class Scroll : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    view = MakeBox("View", &canvas->transform(), 100, 100, 400, 400);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->onValueChanged().AddListener([this](Vec2 v) {
      ++changes;
      last = v;
    });
  }
  // Frames until the content stops, at most `limit`; how many frames it moved in.
  int RunUntilStill(int limit) {
    int moving = 0;
    for (int i = 0; i < limit; ++i) {
      float before = content->anchoredPosition().y;
      Frames(1);
      if (content->anchoredPosition().y == before) {
        if (scroll->velocity() == Vec2{}) break;
      } else {
        ++moving;
      }
    }
    return moving;
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int changes = 0;
  Vec2 last{};
};

TEST_F(Scroll, InertiaDecaysByTheRatePerSecondAndComesToRest) {
  content->SetAnchoredPosition({0, 500});
  Frames(1);
  changes = 0;
  scroll->SetVelocity({0, 600});
  Frames(1);
  const float dt = 1.0f / 60;
  float v1 = 600 * std::pow(0.135f, dt);
  EXPECT_NEAR(scroll->velocity().y, v1, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().y, 500 + v1 * dt, 1e-3f);
  EXPECT_EQ(changes, 1);

  int moving = RunUntilStill(600);
  EXPECT_EQ(scroll->velocity(), Vec2{});
  // Every frame the content moved reported once; at rest nothing more is reported.
  EXPECT_EQ(changes, 1 + moving);
  int atRest = changes;
  Frames(5);
  EXPECT_EQ(changes, atRest);
  // It coasted the integral of the decaying speed, less the tail cut off below 1 unit/s.
  float coast = content->anchoredPosition().y - 500;
  EXPECT_GT(coast, 280);
  EXPECT_LT(coast, 600 / -std::log(0.135f) + 1);
  EXPECT_NEAR(last.y, 1 - content->anchoredPosition().y / 1600, 1e-4f);
}

TEST_F(Scroll, ARateOfZeroStopsAtOnce) {
  content->SetAnchoredPosition({0, 500});
  scroll->SetDecelerationRate(0);
  scroll->SetVelocity({0, 600});
  Frames(1);
  EXPECT_EQ(scroll->velocity(), Vec2{});
  EXPECT_EQ(content->anchoredPosition().y, 500);
}

TEST_F(Scroll, ADraggedContentKeepsGoingAfterTheRelease) {
  // Drags through the event system, one step per frame, upwards 30 pixels a frame.
  std::string script = "1 down 300 300\n";
  for (int i = 1; i <= 10; ++i)
    script += std::to_string(1 + i) + " move 300 " + std::to_string(300 + 30 * i) + "\n";
  script += "12 up 300 600\n";
  ASSERT_TRUE(ScriptedInput::InstallText(script));
  Frames(11);
  EXPECT_TRUE(scroll->dragging());
  // The content follows the pointer from where the drag began (past the 10 pixel threshold).
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300 - 30);
  Frames(1);
  EXPECT_FALSE(scroll->dragging());
  float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 1000);  // about 30 units a frame
  RunUntilStill(600);
  EXPECT_GT(content->anchoredPosition().y, released + 100);
  EXPECT_EQ(scroll->velocity(), Vec2{});
}

TEST_F(Scroll, APulledContentSpringsBackWithoutOvershoot) {
  content->SetAnchoredPosition({0, -150});  // a gap above the content's top
  Frames(1);
  EXPECT_GT(content->anchoredPosition().y, -150);
  float prev = content->anchoredPosition().y;
  int reports = changes;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    float y = content->anchoredPosition().y;
    EXPECT_LE(y, 0.0f);
    EXPECT_GE(y, prev);
    prev = y;
  }
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
  EXPECT_EQ(scroll->velocity(), Vec2{});
  EXPECT_GT(changes - reports, 5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(Scroll, DragsPastTheEdgeStretchOrStopByMovementType) {
  PointerEventData e;
  e.position = {300, 300};
  scroll->OnBeginDrag(e);
  e.position = {300, 100};  // pull down 200 past the top
  scroll->OnDrag(e);
  float elastic = content->anchoredPosition().y;
  EXPECT_LT(elastic, 0);
  EXPECT_GT(elastic, -200);  // resisted
  scroll->OnEndDrag(e);

  content->SetAnchoredPosition({0, 0});
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  e.position = {300, 300};
  scroll->OnBeginDrag(e);
  e.position = {300, 100};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition().y, 0);
  e.position = {300, 450};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition().y, 150);
  scroll->OnEndDrag(e);

  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  e.position = {300, 300};
  scroll->OnBeginDrag(e);
  e.position = {300, 100};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition().y, -50);
}

TEST_F(Scroll, AControllerForwardsDragsThatTheScrollerOnlyFollowsWhileBegun) {
  PointerEventData e;
  e.position = {300, 300};
  scroll->OnDrag(e);  // no drag begun: ignored
  EXPECT_EQ(content->anchoredPosition().y, 0);
  scroll->OnBeginDrag(e);
  e.position = {340, 420};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 120}));  // vertical only
  scroll->SetHorizontal(true);
  content->SetSizeDelta({600, 2000});
  e.position = {250, 420};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{-50, 120}));
  scroll->OnEndDrag(e);
  e.position = {0, 0};
  scroll->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{-50, 120}));
}

TEST_F(Scroll, NormalizedPositionsMapToTheContentsHiddenLength) {
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1600);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1200);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.25f);
  // A content shorter than the view counts as filling it.
  content->SetSizeDelta({0, 100});
  content->SetAnchoredPosition({0, 0});
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  Frames(1);
  EXPECT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(Scroll, CodeMovesAreReportedOnceInTheNextFrame) {
  Frames(1);
  int before = changes;
  content->SetAnchoredPosition({0, 300});
  Frames(1);
  EXPECT_EQ(changes, before + 1);
  EXPECT_FLOAT_EQ(last.y, 1 - 300.0f / 1600);
  Frames(2);
  EXPECT_EQ(changes, before + 1);
}

}  // namespace
