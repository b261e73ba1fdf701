/*
 * Draws small interface scenes, captures a frame and compares chosen pixels with the colours
 * expected there. The Drawing fixture starts the renderer and builds a canvas before each test;
 * Box adds coloured images to it and Near judges the captured pixels. Other tests read no pixels:
 * one compares the best-fit font size with measured text, and the fade tests run frames to see
 * colour tweens progress, finish and end with their object.
 */
#include "ui_fixture.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class Drawing : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // After a fatal failure here GoogleTest skips the test body but still runs TearDown, so
    // Renderer::Shutdown is also reached when Init fails.
    ASSERT_TRUE(Renderer::Init(true));
    canvas = MakeCanvas();
  }
  void TearDown() override {
    Renderer::Shutdown();
    UiTest::TearDown();
  }
  Image* Box(const std::string& name, Transform* parent, float x, float y, float w, float h, Color c) {
    auto* img = MakeBox(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  // Alpha is left out of the comparison. The tolerance of 0.02 is about five steps of an 8-bit
  // channel.
  static bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
  }
  Canvas* canvas = nullptr;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

TEST_F(Drawing, ImagesDrawInTheirRectanglesInSiblingAndCanvasOrder) {
  Transform* root = &canvas->transform();
  Box("A", root, 100, 100, 200, 200, kRed);
  Box("B", root, 200, 200, 200, 200, kGreen);  // over A
  Canvas* top = MakeCanvas("Top", 3);
  Box("C", &top->transform(), 350, 350, 100, 100, kYellow);  // a later canvas, over B
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  // The sample points below treat one interface unit as one pixel, which needs a frame 720 wide.
  ASSERT_EQ(frame->width(), 720);
  EXPECT_TRUE(Near(frame->GetPixel(150, 150), kRed));
  // A covers 100..300 and B covers 200..400 on both axes, so this point lies in both and the later
  // sibling must show.
  EXPECT_TRUE(Near(frame->GetPixel(250, 250), kGreen));
  EXPECT_TRUE(Near(frame->GetPixel(380, 380), kYellow));
  EXPECT_TRUE(Near(frame->GetPixel(50, 50), Color::Black()));
  EXPECT_TRUE(Near(frame->GetPixel(450, 250), Color::Black()));
}

TEST_F(Drawing, MasksClipTheirChildren) {
  Image* view = Box("View", &canvas->transform(), 100, 100, 200, 200, kBlue);
  view->gameObject()->AddComponent<Mask>();
  Box("Inner", &view->transform(), 100, 100, 200, 200, kGreen);  // screen 200..400
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(frame->GetPixel(150, 150), kBlue));
  EXPECT_TRUE(Near(frame->GetPixel(250, 250), kGreen));
  // This point is within Inner, but past View's edge at 300, so the child is clipped and the
  // background shows.
  EXPECT_TRUE(Near(frame->GetPixel(350, 350), Color::Black()));
  // Hiding the mask's own image must leave the child visible where the two overlap.
  view->gameObject()->GetComponent<Mask>()->SetShowMaskGraphic(false);
  frame = Renderer::CaptureFrame();
  EXPECT_TRUE(Near(frame->GetPixel(150, 150), Color::Black()));
  EXPECT_TRUE(Near(frame->GetPixel(250, 250), kGreen));
}

TEST_F(Drawing, FilledImagesShowTheirFilledPart) {
  Image* bar = Box("Bar", &canvas->transform(), 100, 100, 400, 50, kRed);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // Half of 400 units is 200, so x 100..300 is filled from the first origin and 300..500 once the
  // origin is 1.
  bar->SetFillAmount(0.5f);
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(frame->GetPixel(150, 125), kRed));
  EXPECT_TRUE(Near(frame->GetPixel(350, 125), Color::Black()));
  bar->SetFillOrigin(1);
  frame = Renderer::CaptureFrame();
  EXPECT_TRUE(Near(frame->GetPixel(150, 125), Color::Black()));
  EXPECT_TRUE(Near(frame->GetPixel(350, 125), kRed));
}

TEST_F(Drawing, TextDrawsInsideItsRectangle) {
  RectTransform* r = MakeBox("Label", &canvas->transform(), 100, 100, 300, 100);
  auto* text = r->gameObject()->AddComponent<Text>();
  text->SetText("8888");
  text->SetFontSize(80);
  text->SetAlignment(TextAnchor::MiddleCenter);
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_TRUE(frame);
  int lit = 0, outside = 0;
  // Every second pixel is sampled in both directions, which puts 150 by 50 points inside the
  // label's box. The scan reaches past the box on each side, so glyphs that spill over are counted
  // as outside.
  for (int y = 0; y < 400; y += 2)
    for (int x = 0; x < 500; x += 2) {
      bool bright = frame->GetPixel(x, y).r > 0.5f;
      bool inside = x >= 100 && x < 400 && y >= 100 && y < 200;
      if (bright && inside) ++lit;
      if (bright && !inside) ++outside;
    }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(text->preferredWidth(), 100);
  EXPECT_LT(text->preferredWidth(), 300);
}

TEST_F(Drawing, BestFitPicksTheLargestSizeThatFits) {
  RectTransform* r = MakeBox("Label", &canvas->transform(), 0, 0, 200, 40);
  auto* text = r->gameObject()->AddComponent<Text>();
  text->SetText("Continue playing");
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(60);
  int size = text->EffectiveFontSize();
  // Strictly between the limits, so the size comes from the fitting and not from the minimum or
  // maximum.
  EXPECT_GT(size, 8);
  EXPECT_LT(size, 60);
  Vec2 at = Font::Measure("Continue playing", size, false);
  Vec2 above = Font::Measure("Continue playing", size + 1, false);
  EXPECT_TRUE(at.x <= 200 && at.y <= 40);
  // One size up must miss the 200 by 40 box in width or height; with the line above, this shows
  // that no larger step was left unused.
  EXPECT_TRUE(above.x > 200 || above.y > 40);
  text->SetResizeTextForBestFit(false);
  EXPECT_EQ(text->EffectiveFontSize(), text->fontSize());
}

TEST_F(Drawing, FadesReachTheirAlphaAndDieWithTheirGraphic) {
  Image* img = Box("Fading", &canvas->transform(), 0, 0, 10, 10, kRed);
  DOFade(img, 0, 0.2f);
  // Six frames must fall short of 0.2 seconds and twelve must cover it, so these counts depend on
  // a frame step of roughly 1/60 to 1/30 second.
  Frames(6);
  EXPECT_GT(img->color().a, 0);
  EXPECT_LT(img->color().a, 1);
  Frames(6);
  EXPECT_FLOAT_EQ(img->color().a, 0);
  EXPECT_FLOAT_EQ(img->color().r, 1);
  TweenHandle h = DOColor(img, kBlue, 0.5f);
  Destroy(img->gameObject());
  Frames(2);
  // The handle is asked, not img, because the image's object has been destroyed by now.
  EXPECT_FALSE(h.IsActive());
}

// World pictures and texts fade like interface graphics and die with their renderer's object.
void RunFrames(int n) {
  for (int i = 0; i < n; ++i) MainLoop::RunFrame();
}

// R needs SetColor, color and gameObject, and DOFade and DOColor must accept a pointer to it. r
// must not be used after the frames that follow Destroy.
template <class R>
void FadeAndDie() {
  auto* r = SceneObject::Create("World")->AddComponent<R>();
  r->SetColor(kRed);
  DOFade(r, 0, 0.2f);
  RunFrames(6);
  EXPECT_GT(r->color().a, 0);
  EXPECT_LT(r->color().a, 1);
  RunFrames(6);
  EXPECT_FLOAT_EQ(r->color().a, 0);
  EXPECT_FLOAT_EQ(r->color().r, 1);
  TweenHandle h = DOColor(r, kBlue, 0.5f);
  // Seeing blue part way first shows that the tween was really running, so its end below comes
  // from the destruction and not from reaching 0.5 seconds.
  RunFrames(15);
  EXPECT_GT(r->color().b, 0);
  EXPECT_LT(r->color().b, 1);
  Destroy(r->gameObject());
  RunFrames(2);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(Drawing, WorldRenderersFadeAndDieWithTheirObject) {
  FadeAndDie<SpriteRenderer>();
  FadeAndDie<TextRenderer>();
}

}  // namespace
