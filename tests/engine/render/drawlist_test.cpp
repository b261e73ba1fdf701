// The submit API the interface draws with: screen-space quads with fills, clips, shapes, texts.
#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

// Submits `fn`'s items in the next captured frame.
TexturePtr CaptureWith(const std::function<void(DrawList&)>& fn) {
  // The callback is registered for a single capture and then removed, so `fn` may safely refer to
  // the caller's locals and later frames don't draw its items again.
  Renderer::CallbackId id = Renderer::AddDrawCallback(fn);
  TexturePtr frame = Renderer::CaptureFrame();
  Renderer::RemoveDrawCallback(id);
  return frame;
}

DrawState Overlay(int order = 0) {
  DrawState s;
  s.pass = RenderPass::Overlay;
  s.space = DrawSpace::Screen;
  s.order = order;
  return s;
}

// A 200 x 200 screen quad centred at (360, 640) (screen pixels, y up).
QuadDraw CentreQuad(const Sprite* sprite, Color color = Color::White()) {
  // Covers x 260 to 460 and y 540 to 740, which the probe points below rely on. The sprite is a
  // bare pointer the caller must keep alive; with null the quad is drawn in its plain colour.
  QuadDraw q;
  q.sprite = sprite;
  q.size = {200, 200};
  q.transform = Affine2D::Translation({360, 640});
  q.color = color;
  return q;
}

// Pixel at a screen point with y up, as the interface gives positions.
Rgba At(const TexturePtr& frame, int x, int yUp) { return FramePixel(frame, x, frame->height() - 1 - yUp); }

}  // namespace

// Each case lists probe points inside the filled part, expected white, and points outside it,
// expected to show the black background. The third fill value picks the starting side: for
// horizontal 0 is left and 1 is right, for radial 0 is the bottom and 2 the top. For example, a
// quarter filled from the right covers 50 of 200 pixels, offsets 50 to 100, so 75 is shown and 25
// is hidden.
TEST_F(RenderTest, QuadFillsShowOnlyTheirPart) {
  struct Case {
    const char* what;
    ImageFill fill;
    std::vector<std::pair<int, int>> shown, hidden;  // offsets from the centre, y up
  };
  const Case cases[] = {
      {"horizontal from the left", {FillMethod::Horizontal, 0.5f, 0, true}, {{-50, 0}, {-95, 90}}, {{50, 0}, {95, -90}}},
      {"horizontal from the right", {FillMethod::Horizontal, 0.25f, 1, true}, {{75, 0}}, {{25, 0}, {-50, 0}}},
      {"vertical from the bottom", {FillMethod::Vertical, 0.5f, 0, true}, {{0, -50}}, {{0, 50}}},
      // From six o'clock clockwise a quarter turn: the lower-left quarter.
      {"radial quarter clockwise", {FillMethod::Radial360, 0.25f, 0, true}, {{-50, -50}}, {{50, -50}, {-50, 50}, {50, 50}}},
      {"radial quarter counter-clockwise", {FillMethod::Radial360, 0.25f, 0, false}, {{50, -50}}, {{-50, -50}, {50, 50}}},
      {"radial three quarters from the top", {FillMethod::Radial360, 0.75f, 2, true}, {{50, 50}, {50, -50}, {-50, -50}}, {{-50, 50}}},
      {"radial empty", {FillMethod::Radial360, 0, 0, true}, {}, {{-50, -50}, {50, 50}}},
      {"radial full", {FillMethod::Radial360, 1, 0, true}, {{-50, -50}, {50, 50}, {-90, 90}, {90, -90}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuadDraw q = CentreQuad(nullptr, {1, 1, 1, 1});
    q.fill = c.fill;
    TexturePtr frame = CaptureWith([&](DrawList& l) { l.Quad(Overlay(), q); });
    ASSERT_NE(frame, nullptr);
    for (auto [dx, dy] : c.shown) EXPECT_TRUE(At(frame, 360 + dx, 640 + dy).Near(255, 255, 255)) << dx << "," << dy;
    for (auto [dx, dy] : c.hidden) EXPECT_TRUE(At(frame, 360 + dx, 640 + dy).Near(0, 0, 0)) << dx << "," << dy;
  }
}

TEST_F(RenderTest, TintFlipAndUvRectPickTheRightTexels) {
  // Left half red, right half green.
  TexturePtr t = Texture::Create(4, 2, Color(1, 0, 0, 1), "Halves");
  // Columns 2 and 3 turn green; columns 0 and 1 keep the red the texture was created with.
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) t->SetPixel(x, y, {0, 1, 0, 1});
  SpritePtr s = Sprite::Create(t);
  struct Case {
    const char* what;
    bool flipX;
    Rect uv;
    Color tint;
    Rgba left, right;
  };
  // The third row maps only the green half of the picture onto the whole quad, so both probes are
  // green. In the last row half opacity over black leaves about 255 * 0.5 = 128.
  const Case cases[] = {
      {"plain", false, {0, 0, 1, 1}, Color::White(), {255, 0, 0}, {0, 255, 0}},
      {"flipped", true, {0, 0, 1, 1}, Color::White(), {0, 255, 0}, {255, 0, 0}},
      {"right half only", false, {0.5f, 0, 0.5f, 1}, Color::White(), {0, 255, 0}, {0, 255, 0}},
      {"half-transparent tint", false, {0, 0, 1, 1}, {1, 1, 1, 0.5f}, {128, 0, 0}, {0, 128, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuadDraw q = CentreQuad(s.get(), c.tint);
    q.flipX = c.flipX;
    q.uvRect = c.uv;
    TexturePtr frame = CaptureWith([&](DrawList& l) { l.Quad(Overlay(), q); });
    // Both probes sit 60 pixels from the centre, well away from the seam between the colours,
    // where filtering could mix them.
    Rgba l = At(frame, 300, 640), r = At(frame, 420, 640);
    EXPECT_TRUE(l.Near(c.left.r, c.left.g, c.left.b, 10)) << l;
    EXPECT_TRUE(r.Near(c.right.r, c.right.g, c.right.b, 10)) << r;
  }
}

// Nested clips intersect: x 260 to 360 from the first and y 640 to 740 from the second are left of
// the quad. An item is tied to the clips active when it is pushed, so later sorting must not
// change its clipping.
TEST_F(RenderTest, ClipRectanglesNestAndBindItemsPushedInside) {
  TexturePtr frame = CaptureWith([](DrawList& l) {
    l.PushClip(DrawSpace::Screen, {260, 540, 100, 200});  // left half of the quad
    l.PushClip(DrawSpace::Screen, {200, 640, 400, 400});  // upper half: together the upper-left quarter
    l.Quad(Overlay(), CentreQuad(nullptr, {1, 1, 1, 1}));
    l.PopClip();
    l.PopClip();
    // Pushed after the clips ended, drawn whole; sorted below the clipped one but still unclipped.
    QuadDraw red = CentreQuad(nullptr, {1, 0, 0, 1});
    red.transform = Affine2D::Translation({360, 200});
    // Order -1 makes this item draw before the clipped quad although it was pushed after it;
    // taking the clip from the drawing position rather than the push would go wrong here.
    l.Quad(Overlay(-1), red);
  });
  // The three probes tell the clips apart: (300, 700) is inside both, (420, 700) is cut by the
  // first and (300, 580) by the second.
  EXPECT_TRUE(At(frame, 300, 700).Near(255, 255, 255));
  EXPECT_TRUE(At(frame, 420, 700).Near(0, 0, 0));
  EXPECT_TRUE(At(frame, 300, 580).Near(0, 0, 0));
  // This point is outside both clip rectangles, so red here shows that the second quad was drawn
  // whole.
  EXPECT_TRUE(At(frame, 450, 200).Near(255, 0, 0));
}

TEST_F(RenderTest, OverlayDrawsOverTheWorldAndByItsOrder) {
  TexturePtr frame = CaptureWith([](DrawList& l) {
    DrawState world;  // world pass, world space: a big square at the origin
    QuadDraw w;
    w.size = {4, 4};
    w.color = {0, 0, 1, 1};
    // Even an order this high must not lift a world item above the overlay: the pass is compared
    // before the order.
    world.order = 1000;
    l.Quad(world, w);
    // Pushed first but with the higher order, so green must end up over red; drawing in push order
    // would give the opposite.
    l.Quad(Overlay(5), CentreQuad(nullptr, {0, 1, 0, 1}));
    l.Quad(Overlay(2), CentreQuad(nullptr, {1, 0, 0, 1}));
  });
  EXPECT_TRUE(At(frame, 360, 640).Near(0, 255, 0));
  // 150 pixels up is beyond the overlay quads' half height of 100 but inside the world square,
  // which is 4 * 128 = 512 pixels tall.
  EXPECT_TRUE(At(frame, 360, 640 + 150).Near(0, 0, 255));
}

TEST_F(RenderTest, ShapesFillAndOutline) {
  TexturePtr frame = CaptureWith([](DrawList& l) {
    ShapeDraw circle;
    circle.kind = ShapeKind::Circle;
    circle.size = {200, 200};
    circle.transform = Affine2D::Translation({200, 1000});
    circle.color = {1, 0, 0, 1};
    l.Shape(Overlay(), circle);

    // The ring takes over the circle's kind and size, and only the fill, outline, place and colour
    // are changed.
    ShapeDraw ring = circle;
    ring.filled = false;
    ring.outlineWidth = 10;
    ring.transform = Affine2D::Translation({520, 1000});
    ring.color = {0, 1, 0, 1};
    l.Shape(Overlay(), ring);

    ShapeDraw rounded;
    rounded.kind = ShapeKind::RoundedRect;
    rounded.size = {300, 200};
    rounded.cornerRadius = 60;
    rounded.transform = Affine2D::Translation({360, 500});
    rounded.color = {0, 0, 1, 1};
    l.Shape(Overlay(), rounded);

    ShapeDraw tri;
    tri.kind = ShapeKind::Polygon;
    // With the translation added, the corners are (100, 100), (300, 100) and (100, 300), so the
    // long side runs along x + y = 400. The probe at (140, 140) adds up to 280 and is inside;
    // (260, 260) gives 520 and is outside.
    tri.points = {{0, 0}, {200, 0}, {0, 200}};
    tri.transform = Affine2D::Translation({100, 100});
    tri.color = {1, 1, 0, 1};
    l.Shape(Overlay(), tri);
  });
  EXPECT_TRUE(At(frame, 200, 1000).Near(255, 0, 0));
  // The offset (95, 95) is about 134 pixels from the centre, past the radius of 100.
  EXPECT_TRUE(At(frame, 200 + 95, 1000 + 95).Near(0, 0, 0));  // outside the circle, inside its box
  EXPECT_TRUE(At(frame, 520 + 95, 1000).Near(0, 255, 0));     // on the ring
  EXPECT_TRUE(At(frame, 520, 1000).Near(0, 0, 0));            // inside the ring
  EXPECT_TRUE(At(frame, 360, 500).Near(0, 0, 255));
  // The corner's arc is centred at (270, 540) with radius 60, and this probe is 55 pixels off on
  // both axes, about 78 away. The next probe has the same x at mid height, where the edge is
  // straight.
  EXPECT_TRUE(At(frame, 360 - 145, 500 + 95).Near(0, 0, 0));  // the rounded corner is cut
  EXPECT_TRUE(At(frame, 360 - 145, 500).Near(0, 0, 255));
  EXPECT_TRUE(At(frame, 140, 140).Near(255, 255, 0));
  EXPECT_TRUE(At(frame, 260, 260).Near(0, 0, 0));  // beyond the hypotenuse
}

// Finds the drawn text by its bright pixels and compares their extent with the box, which runs
// from x 60 to 660.
TEST_F(RenderTest, TextIsAlignedInItsBoxAndOutlined) {
  for (auto anchor : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
    SCOPED_TRACE(static_cast<int>(anchor));
    TexturePtr frame = CaptureWith([&](DrawList& l) {
      TextDraw t;
      t.text = "IIII";
      t.fontSize = 60;
      t.bold = true;
      t.size = {600, 100};
      t.alignment = anchor;
      t.transform = Affine2D::Translation({360, 640});
      l.Text(Overlay(), t);
    });
    // Starting values outside the frame, so if no bright pixel turns up maxX stays at -1 and the
    // check below reports it.
    int minX = 720, maxX = -1;
    for (int x = 0; x < 720; ++x)
      for (int y = 590; y < 690; ++y)
        if (At(frame, x, y).r > 128) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    ASSERT_GE(maxX, 0) << "no text drawn";
    // Glyphs carry a little blank space at their sides, so the ink may start or end a few pixels
    // inside the box; the tolerances allow for that.
    if (anchor == TextAnchor::MiddleLeft) {
      EXPECT_LT(std::abs(minX - 60), 12);
    } else if (anchor == TextAnchor::MiddleRight) {
      EXPECT_LT(std::abs(maxX - 660), 12);
    } else {
      EXPECT_LT(std::abs((minX + maxX) / 2 - 360), 6);
    }
  }

  // An outline rings the glyphs with its own colour.
  TexturePtr frame = CaptureWith([](DrawList& l) {
    TextDraw t;
    t.text = "I";
    t.fontSize = 200;
    t.bold = true;
    t.color = {1, 1, 1, 1};
    t.outlineWidth = 8;
    t.outlineColor = {1, 0, 0, 1};
    t.transform = Affine2D::Translation({360, 640});
    l.Text(Overlay(), t);
  });
  int white = 0, red = 0;
  // Walks a single row through the middle of the letter, crossing outline, stem and outline. The
  // narrow colour tolerance leaves blended edge pixels out of both counts.
  for (int x = 260; x < 460; ++x) {
    Rgba c = At(frame, x, 640);
    if (c.Near(255, 255, 255, 20)) ++white;
    if (c.Near(255, 0, 0, 20)) ++red;
  }
  EXPECT_GT(white, 20);
  // One side of an 8-pixel outline can't reach ten red pixels alone.
  EXPECT_GE(red, 10);  // both sides of the stem
}

TEST_F(RenderTest, FontMeasuresAndWraps) {
  EXPECT_GT(Font::LineWidth("WWWW", 40, false), Font::LineWidth("WW", 40, false));
  EXPECT_GT(Font::LineWidth("Score", 40, true), Font::LineWidth("Score", 40, false));
  EXPECT_GT(Font::LineHeight(40, false), 40);
  // A line break at the very end opens one more, empty line, hence three.
  EXPECT_EQ(Font::Lines("a\nb\n", 20, false).size(), 3u);

  // The limit is the measured width of two words, so a line that fits exactly must be kept whole
  // and only the third word wraps.
  int pair = Font::LineWidth("hello hello", 30, false);
  auto lines = Font::Lines("hello hello hello", 30, false, static_cast<float>(pair));
  EXPECT_EQ(lines, (std::vector<std::string>{"hello hello", "hello"}));
  // A word wider than the box is broken between characters, never lost.
  auto broken = Font::Lines("abcdefghij", 30, false, static_cast<float>(Font::LineWidth("abc", 30, false)));
  std::string joined;
  for (const auto& l : broken) {
    // Each piece has to fit the limit, and joining the pieces must give the word back with no
    // character lost, doubled or replaced by a hyphen.
    EXPECT_LE(Font::LineWidth(l, 30, false), Font::LineWidth("abc", 30, false));
    joined += l;
  }
  EXPECT_EQ(joined, "abcdefghij");
  EXPECT_GE(broken.size(), 3u);

  Vec2 one = Font::Measure("88", 50, false);
  Vec2 two = Font::Measure("88\n88", 50, false);
  EXPECT_FLOAT_EQ(two.x, one.x);
  // Height grows by a full line height per line, with no extra gap between the two.
  EXPECT_FLOAT_EQ(two.y, 2 * one.y);
}

TEST_F(RenderTest, MissingFontLogsAndDrawsNothing) {
  Font::SetFontFiles("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
  // With no font to open, the width is 0 rather than an error.
  EXPECT_EQ(Font::LineWidth("abc", 20, false), 0);
  TexturePtr frame = CaptureWith([](DrawList& l) {
    TextDraw t;
    t.text = "abc";
    t.fontSize = 50;
    t.transform = Affine2D::Translation({360, 640});
    l.Text(Overlay(), t);
  });
  ASSERT_NE(frame, nullptr);
  // Both the measuring and the drawing needed the font, yet the failure is logged once, not on
  // every use.
  EXPECT_EQ(CountLogged("Font could not be opened"), 1);
  // The font paths outlive this test, so working ones are set again for the tests that follow.
  Font::SetFontFiles("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

// The quad spans x 160 to 560 and y 590 to 690, and its border should be 2 * 5 = 10 pixels on
// every side. Plain stretching would make the red frame 80 pixels wide at the sides and 20 at the
// top and bottom, so the green probes at -185 and +35 would turn red.
TEST_F(RenderTest, SlicedQuadKeepsItsBorderUnstretched) {
  // 10 x 10 picture: a red frame 2 pixels wide around green.
  TexturePtr t = Texture::Create(10, 10, {1, 0, 0, 1}, "Frame");
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) t->SetPixel(x, y, {0, 1, 0, 1});
  SpritePtr s = Sprite::Create(t);
  s->SetBorder({2, 2, 2, 2});
  QuadDraw q = CentreQuad(s.get());
  q.size = {400, 100};
  q.sliced = true;
  q.borderScale = 5;  // the 2-pixel border is 10 screen pixels wide
  TexturePtr frame = CaptureWith([&](DrawList& l) { l.Quad(Overlay(), q); });
  EXPECT_TRUE(At(frame, 360 - 195, 640).Near(255, 0, 0));  // left border
  EXPECT_TRUE(At(frame, 360 - 185, 640).Near(0, 255, 0));  // centre starts after 10 pixels
  EXPECT_TRUE(At(frame, 360 + 195, 640).Near(255, 0, 0));
  EXPECT_TRUE(At(frame, 360, 640 + 45).Near(255, 0, 0));   // top border
  EXPECT_TRUE(At(frame, 360, 640 - 45).Near(255, 0, 0));   // bottom border
  EXPECT_TRUE(At(frame, 360, 640 + 35).Near(0, 255, 0));
  EXPECT_TRUE(At(frame, 360 + 150, 640 - 30).Near(0, 255, 0));
}
