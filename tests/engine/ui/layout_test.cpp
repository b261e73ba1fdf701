/*
 * Checks the geometry of interface rectangles: how the canvas scales to the screen, and how
 * anchors, pivots, offsets and parents decide where a rectangle lands. The first test walks a
 * table of screen sizes and compares screen rectangles with values worked out by hand in interface
 * units times the scale. The RectRules fixture then takes one parent with a stretched child and
 * changes one property at a time. Between them the tests cover screen, world, local and anchored
 * coordinates, which must agree with each other.
 */
#include <cmath>

#include "ui_fixture.h"

using namespace engine;

namespace {

// Compares in screen pixels, with room for rounding in the scale factor. The label tells which
// rectangle of the row failed.
void ExpectRectNear(const Rect& got, const Rect& want, const char* what) {
  const float tol = 0.02f;
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.width, want.width, tol) << what;
  EXPECT_NEAR(got.height, want.height, tol) << what;
}

// The game's rule: narrower than 9:16 matches the width, otherwise the height.
float GameMatch(int w, int h) { return static_cast<float>(w) / static_cast<float>(h) < 0.56251f ? 0.0f : 1.0f; }

struct ScreenCase {
  int width, height;
  // 0 scales by width / 720 and 1 by height / 1280. At 0.5 a 1536x2048 screen gets sqrt(2.1333 *
  // 1.6), about 1.8475.
  float match;
  float scale;      // screen pixels per interface unit, worked out by hand
  // The screen size divided by the scale: 1536 / 1.6 = 960 and 2048 / 1.6 = 1280.
  Vec2 canvasSize;  // interface units
};

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesOnEveryScreen) {
  const ScreenCase table[] = {
      {720, 1280, 0, 1, {720, 1280}},
      {720, 1280, 1, 1, {720, 1280}},
      {1536, 2048, 0, 1536.0f / 720, {720, 960}},
      {1536, 2048, 1, 1.6f, {960, 1280}},
      {1536, 2048, 0.5f, 1.8475209f, {831.3844f, 1108.5125f}},  // the geometric mean of both
      {1080, 2340, GameMatch(1080, 2340), 1.5f, {720, 1560}},
      {1536, 2048, GameMatch(1536, 2048), 1.6f, {960, 1280}},
  };
  // GameMatch is compared with 0.56251, a little above 9/16 = 0.5625, so an exact 9:16 screen also
  // matches the width. 1080x2340 gives 0.46 and matches the width; 1536x2048 gives 0.75 and
  // matches the height.
  for (const auto& c : table) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    // Each row starts from an empty world, so canvases of earlier rows cannot interfere. The pixel
    // size is set before the canvas is built, because its scale is read right after without
    // running a frame.
    MainLoop::ResetWorld();
    Camera::main().SetPixelSize(c.width, c.height);
    Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
    Transform* root = &canvas->transform();
    const float s = c.scale, W = static_cast<float>(c.width), H = static_cast<float>(c.height);

    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    Vec2 size = canvas->rectTransform()->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
    // The camera shows 10 world units of height whatever the screen.
    Vec3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y - corners[0].y, 10, 1e-4f);

    RectTransform* lowerLeft = MakeRect("a", root, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50});
    // The pivot is the upper-right corner, 10 units in from the screen's corner, so the left edge
    // lies at W - (10 + 200) * s and the bottom at H - (10 + 100) * s.
    RectTransform* upperRight = MakeRect("b", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    RectTransform* stretch = MakeRect("c", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // With anchors on opposite corners the offsets act as insets: 10 + 30 comes off the width and
    // 20 + 40 off the height.
    stretch->SetOffsetMin({10, 20});
    stretch->SetOffsetMax({-30, -40});
    RectTransform* centred = MakeRect("d", stretch, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});

    ExpectRectNear(RectTransformUtility::ScreenRect(lowerLeft), {20 * s, 30 * s, 100 * s, 50 * s}, "lower-left");
    ExpectRectNear(RectTransformUtility::ScreenRect(upperRight),
                   {W - 210 * s, H - 110 * s, 200 * s, 100 * s}, "upper-right");
    ExpectRectNear(RectTransformUtility::ScreenRect(stretch), {10 * s, 20 * s, W - 40 * s, H - 60 * s}, "stretched");
    Vec2 mid{10 * s + (W - 40 * s) / 2, 20 * s + (H - 60 * s) / 2};
    ExpectRectNear(RectTransformUtility::ScreenRect(centred), {mid.x - 25 * s, mid.y - 25 * s, 50 * s, 50 * s},
                   "centred in stretched");

    Vec2 local;
    // Local points are measured from the pivot. This rectangle's pivot is its lower-left corner,
    // so that corner must come out as 0, 0.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(lowerLeft, {20 * s, 30 * s}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(lowerLeft, {21 * s, 31 * s}));
    // One unit left of the edge at 20, where the point before was one unit inside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(lowerLeft, {19 * s, 31 * s}));
  }
}

TEST_F(UiTest, OneWorldUnitIs128InterfaceUnitsAtTheReferenceSize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* r = MakeRect("r", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {128, 0}, {128, 64});
  // The view is 10 world units high and the canvas 1280 interface units, so 128 units to the right
  // of the centre is one world unit.
  EXPECT_NEAR(r->position().x, 1, 1e-5f);
  Vec3 c[4];
  r->GetWorldCorners(c);
  EXPECT_NEAR(c[3].x - c[0].x, 1, 1e-5f);
  EXPECT_NEAR(c[1].y - c[0].y, 0.5f, 1e-5f);
  // The canvas follows the camera.
  Camera::main().SetPosition({2, 3, -10});
  // Moving the camera does not move the canvas by itself in this test; the update does. The world
  // position then becomes 2 + 1 = 3 across, while the anchored position stays the same.
  Canvas::UpdateAll();
  EXPECT_NEAR(r->position().x, 3, 1e-5f);
  EXPECT_NEAR(r->position().y, 3, 1e-5f);
  EXPECT_EQ(r->anchoredPosition(), (Vec2{128, 0}));
}

class RectRules : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    parent = MakeRect("P", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    // Stretched along the parent's bottom edge, 10 units up.
    child = MakeRect("C", parent, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 50});
  }
  Canvas* canvas = nullptr;
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

TEST_F(RectRules, SizeAndPlaceFollowTheParentRectangle) {
  // The width is the parent's 400 plus the size delta of -20. The rectangle is given relative to
  // the child's own pivot at its bottom centre, hence x -190 and y 0.
  EXPECT_EQ(child->rect(), (Rect{-190, 0, 380, 50}));
  // Local positions count from the parent's pivot, here its centre: the bottom edge is at -150,
  // and 10 above it is -140.
  EXPECT_EQ(child->localPosition(), (Vec3{0, -140, 0}));
  parent->SetSizeDelta({600, 500});
  EXPECT_EQ(child->rect(), (Rect{-290, 0, 580, 50}));
  EXPECT_EQ(child->localPosition(), (Vec3{0, -240, 0}));
  EXPECT_EQ(child->anchoredPosition(), (Vec2{0, 10}));
  parent->SetPivot({0, 0});
  // With the parent's pivot moved to its lower-left corner, the same place reads as half the
  // width, 300, and 10 up.
  EXPECT_EQ(child->localPosition(), (Vec3{300, 10, 0}));
}

TEST_F(RectRules, MovingByPositionMovesTheAnchoredPosition) {
  child->SetLocalPosition({5, -100, 0});
  // The anchor is at the parent's bottom, y -150, so a local y of -100 is 50 above it. That
  // distance is what survives the resize below: -250 + 50 = -200.
  EXPECT_EQ(child->anchoredPosition(), (Vec2{5, 50}));
  parent->SetSizeDelta({400, 500});
  EXPECT_EQ(child->localPosition(), (Vec3{5, -200, 0}));
  child->SetPosition(parent->TransformPoint({0, -250, 0}));
  EXPECT_NEAR(child->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(RectRules, OffsetsAndSizesWithCurrentAnchors) {
  EXPECT_EQ(child->offsetMin(), (Vec2{10, 10}));
  EXPECT_EQ(child->offsetMax(), (Vec2{-10, 60}));
  // Moving one corner must leave the opposite one in place, so both size and position change. The
  // width delta becomes -10, and with the pivot in the middle the anchored x becomes -5.
  child->SetOffsetMin({0, 0});
  EXPECT_EQ(child->offsetMax(), (Vec2{-10, 60}));
  EXPECT_EQ(child->sizeDelta(), (Vec2{-10, 60}));
  EXPECT_EQ(child->anchoredPosition(), (Vec2{-5, 0}));
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_EQ(child->size(), (Vec2{100, 60}));
  // The anchors still span the parent's 400, so a width of 100 is stored as 100 - 400.
  EXPECT_EQ(child->sizeDelta().x, -300);
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 40);
  // Top edge 20 below the parent's top (150), 40 high.
  Vec3 c[4];
  child->GetLocalCorners(c);
  EXPECT_FLOAT_EQ(child->localPosition().y + c[1].y, 130);
  EXPECT_FLOAT_EQ(child->localPosition().y + c[0].y, 90);
}

TEST_F(RectRules, ANewParentKeepsTheAnchoredPositionUnlessTheWorldPositionStays) {
  RectTransform* other = MakeRect("Q", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  RectTransform* d = MakeRect("D", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {10, 10});
  // Without keeping the world position, the offset of 30, 40 is applied to the new parent's anchor
  // point, so the rectangle moves on screen.
  d->SetParent(other, false);
  EXPECT_EQ(d->anchoredPosition(), (Vec2{30, 40}));
  EXPECT_EQ(d->localPosition(), (Vec3{130, 140, 0}));  // Q's centre, from its lower-left pivot

  Vec3 world = d->position();
  d->SetParent(parent, true);
  EXPECT_NEAR(d->position().x, world.x, 1e-5f);
  EXPECT_NEAR(d->position().y, world.y, 1e-5f);
  // P's pivot and D's anchors are both at P's centre, so here the anchored position equals the
  // local one and can be compared with it.
  Vec3 local = parent->InverseTransformPoint(world);
  EXPECT_NEAR(d->anchoredPosition().x, local.x, 1e-3f);
  EXPECT_NEAR(d->anchoredPosition().y, local.y, 1e-3f);
}

TEST_F(UiTest, TemplatesBuiltAtTheRootLayOutUnderTheirNewParent) {
  Canvas* canvas = MakeCanvas();
  // Built first, parented after, as templates are: anchored to the top-right corner.
  RectTransform* r = MakeRect("T", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 40});
  // At the root there is no parent rectangle for the anchors to refer to. Passing false keeps the
  // anchored -10, -20, which then counts from the canvas corner: the left edge is at 720 - 10 -
  // 100 and the bottom at 1280 - 20 - 40.
  r->SetParent(&canvas->transform(), false);
  ExpectRectNear(RectTransformUtility::ScreenRect(r), {720 - 110, 1280 - 60, 100, 40}, "template");
}

}  // namespace
