// Frames drawn headless: what ends up on the picture, in which order, and when nothing is drawn.
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// The renderer is enabled as it is added, so the order of calls to this helper decides which
// sprite wins when layer, order and z are equal.
SpriteRenderer* AddSprite(const std::string& name, const SpritePtr& sprite, Vec3 position, int order = 0,
                          const std::string& layer = "Default") {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(position);
  auto* r = o->AddComponent<SpriteRenderer>(sprite);
  r->SetSortingOrder(order);
  r->SetSortingLayerName(layer);
  return r;
}

// Counts its submissions so a test can see whether a frame did any drawing work.
class CountingRenderer : public RenderComponent {
  ENGINE_TYPE_NAME("CountingRenderer")
  int submits = 0;
  // Adds nothing to the draw list, so the counter shows that submission took place without
  // changing the item statistics.
  void Submit(DrawList&) override { ++submits; }
};

}  // namespace

TEST_F(RenderTest, HeadlessScreenshotShowsSpriteLineAndText) {
  WritePicture("Textures/Test/Red", 100, 100, 255, 0, 0);
  // 0.1 of 255 rounds to 26, the grey that later checks expect wherever nothing was drawn.
  Camera::main().SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
  AddSprite("Red", Sprite::Load("Textures/Test/Red"), {-2, 2, 0});

  SceneObject* lineObject = SceneObject::Create("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({{-2, -2, 0}, {2, -2, 0}});
  line->SetWidth(0.2f);
  line->SetColor({0, 1, 0, 1});

  SceneObject* textObject = SceneObject::Create("Label");
  textObject->transform().SetPosition({0, 3.5f, 0});
  auto* text = textObject->AddComponent<TextRenderer>();
  text->SetText("88");
  text->SetFontSize(1.0f);
  text->SetBold(true);
  text->SetColor({0, 0, 1, 1});

  std::string path = (dir / "shots" / "frame.png").string();
  // This only records the wish. The picture is drawn and written during the next RunFrame, so the
  // file can't be read before that.
  Renderer::RequestScreenshot(path);
  MainLoop::RunFrame();

  // The test owns the converted surface and frees it at the end.
  SDL_Surface* shot = Rgba32(IMG_Load(path.c_str()));
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);

  // One world unit is 128 pixels: the 100-pixel picture covers 128 x 128 around (-2, 2).
  auto [sx, sy] = WorldPixel(-2, 2);
  EXPECT_TRUE(PixelAt(shot, sx, sy).Near(255, 0, 0)) << PixelAt(shot, sx, sy);
  // Half of 128 is 64, so 60 pixels from the centre is still inside the sprite and 70 is outside.
  // Pixel rows count downwards, so subtracting moves up.
  EXPECT_TRUE(PixelAt(shot, sx + 60, sy - 60).Near(255, 0, 0)) << PixelAt(shot, sx + 60, sy - 60);
  EXPECT_TRUE(PixelAt(shot, sx + 70, sy).Near(26, 26, 26)) << PixelAt(shot, sx + 70, sy);

  // The line is 0.2 units (about 26 pixels) thick.
  auto [lx, ly] = WorldPixel(0, -2);
  EXPECT_TRUE(PixelAt(shot, lx, ly).Near(0, 255, 0)) << PixelAt(shot, lx, ly);
  // Half the thickness is 0.1 units, or 12.8 pixels, so an offset of 10 hits the line and one of
  // 20 misses it.
  EXPECT_TRUE(PixelAt(shot, lx, ly - 10).Near(0, 255, 0)) << PixelAt(shot, lx, ly - 10);
  EXPECT_TRUE(PixelAt(shot, lx, ly - 20).Near(26, 26, 26)) << PixelAt(shot, lx, ly - 20);
  EXPECT_TRUE(PixelAt(shot, WorldPixel(2.2f, -2).first, ly).Near(26, 26, 26));  // no end caps

  // The text: blue glyph pixels around its centre and none far from it.
  auto [tx, ty] = WorldPixel(0, 3.5f);
  int blueNear = 0, blueFar = 0;
  // Stepping by two in both directions looks at a quarter of the pixels, so the 300 hits wanted
  // below stand for roughly 1200 blue pixels.
  for (int y = 0; y < shot->h; y += 2) {
    for (int x = 0; x < shot->w; x += 2) {
      Rgba c = PixelAt(shot, x, y);
      // Demanding low red and green as well keeps the sprite, the line and the grey background out
      // of both counts.
      if (c.b < 200 || c.r > 60 || c.g > 60) continue;
      if (std::abs(x - tx) < 90 && std::abs(y - ty) < 70) ++blueNear;
      else ++blueFar;
    }
  }
  EXPECT_GT(blueNear, 300);
  EXPECT_EQ(blueFar, 0);
  SDL_FreeSurface(shot);
}

TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
  WritePicture("Textures/Test/Red", 100, 100, 255, 0, 0);
  WritePicture("Textures/Test/Blue", 100, 100, 0, 0, 255);
  struct Case {
    const char* what;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    bool redOnTop;
  };
  // The cases pin down the sort keys from strongest to weakest: layer, order, z, then the sequence
  // of enabling. In "layer beats order", for instance, blue has order 100 but sits in Game, so red
  // with order 0 in Ef2 still covers it. For z, the smaller value is nearer.
  const Case cases[] = {
      {"higher order wins", "Default", 5, 0, "Default", 2, 0, true},
      {"lower order loses", "Default", -1, 0, "Default", 0, 0, false},
      {"layer beats order", "Ef2", 0, 0, "Game", 100, 0, true},
      {"upper layer wins", "Game", 50, 0, "UI", 0, 0, false},
      {"nearer z wins among equals", "Default", 0, -1, "Default", 0, 1, true},
      {"order beats z", "Default", 0, 5, "Default", 1, -5, false},
      {"later enabled wins among equals", "Default", 0, 0, "Default", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset, sprites from earlier cases would stay in the world and could cover the
    // sampled point.
    MainLoop::ResetWorld();
    AddSprite("Red", Sprite::Load("Textures/Test/Red"), {0, 0, c.redZ}, c.redOrder, c.redLayer);
    // The shift leaves an overlap to sample: red spans -0.5 to 0.5 and blue -0.3 to 0.7, so x =
    // 0.1 lies in both. Blue is added second, which is why it wins the case where everything else
    // is equal.
    AddSprite("Blue", Sprite::Load("Textures/Test/Blue"), {0.2f, 0, c.blueZ}, c.blueOrder, c.blueLayer);
    TexturePtr frame = Renderer::CaptureFrame();
    ASSERT_NE(frame, nullptr);
    auto [x, y] = WorldPixel(0.1f, 0);
    Rgba p = FramePixel(frame, x, y);
    if (c.redOnTop) EXPECT_TRUE(p.Near(255, 0, 0)) << p;
    else EXPECT_TRUE(p.Near(0, 0, 255)) << p;
  }
}

TEST_F(RenderTest, HeadlessFramesDrawNothingUntilAScreenshotIsWanted) {
  WritePicture("Textures/Test/Red", 10, 10, 255, 0, 0);
  AddSprite("Red", Sprite::Load("Textures/Test/Red"), {0, 0, 0});
  auto* counter = SceneObject::Create("Counter")->AddComponent<CountingRenderer>();

  // With no screenshot pending, a headless frame is skipped before renderers are asked to submit,
  // so the cost of collecting items is saved too, not just the drawing.
  for (int i = 0; i < 10; ++i) MainLoop::RunFrame();
  EXPECT_EQ(counter->submits, 0);
  EXPECT_EQ(Renderer::Stats().framesDrawn, 0);
  EXPECT_EQ(Renderer::Stats().framesSkipped, 10);
  EXPECT_EQ(Renderer::Stats().itemsSubmitted, 0);

  std::string path = (dir / "one.png").string();
  Renderer::RequestScreenshot(path);
  EXPECT_TRUE(Renderer::WillDrawThisFrame());
  MainLoop::RunFrame();
  EXPECT_EQ(counter->submits, 1);
  EXPECT_EQ(Renderer::Stats().framesDrawn, 1);
  EXPECT_EQ(Renderer::Stats().itemsSubmitted, 1);  // the sprite; the counter submits nothing
  EXPECT_TRUE(std::filesystem::exists(path));

  // One request pays for one frame. The next is skipped again, so the counter stays at 1.
  MainLoop::RunFrame();
  EXPECT_EQ(counter->submits, 1);
  EXPECT_FALSE(Renderer::WillDrawThisFrame());
}

TEST_F(RenderTest, DisabledAndInactiveRenderersAreNotDrawn) {
  WritePicture("Textures/Test/Red", 100, 100, 255, 0, 0);
  auto* disabled = AddSprite("Disabled", Sprite::Load("Textures/Test/Red"), {-2, 0, 0});
  disabled->SetEnabled(false);
  auto* inactive = AddSprite("Inactive", Sprite::Load("Textures/Test/Red"), {2, 0, 0});
  inactive->gameObject()->SetActive(false);
  auto* destroyed = AddSprite("Destroyed", Sprite::Load("Textures/Test/Red"), {0, 2, 0});
  // The pointer is dead after this call and isn't used again. The other two stay valid, and one of
  // them is switched back on below.
  DestroyImmediate(destroyed->gameObject());

  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_NE(frame, nullptr);
  for (auto [wx, wy] : {std::pair{-2.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.0f}}) {
    auto [x, y] = WorldPixel(wx, wy);
    EXPECT_TRUE(FramePixel(frame, x, y).Near(0, 0, 0)) << wx << "," << wy;
  }
  // Black pixels alone could also mean that a sprite was drawn out of sight. Zero items proves
  // that none of the three was submitted.
  EXPECT_EQ(Renderer::Stats().itemsLastFrame, 0);

  inactive->gameObject()->SetActive(true);
  frame = Renderer::CaptureFrame();
  auto [x, y] = WorldPixel(2, 0);
  EXPECT_TRUE(FramePixel(frame, x, y).Near(255, 0, 0));
}

TEST_F(RenderTest, TransformPoseRotationAndScaleAreDrawn) {
  // A 2 x 0.5 bar, turned 90 degrees under a parent scaled x2: 1 wide, 4 tall on screen.
  WritePicture("Textures/Test/Bar", 200, 50, 255, 255, 0);
  SceneObject* parent = SceneObject::Create("Parent");
  parent->transform().SetLocalScale({2, 2, 1});
  SceneObject* child = SceneObject::Create("Bar", &parent->transform());
  child->transform().SetLocalEulerAngles({0, 0, 90});
  child->AddComponent<SpriteRenderer>(Sprite::Load("Textures/Test/Bar"));

  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_NE(frame, nullptr);
  // Captures the frame by reference and turns a world position into a yes or no, so the checks
  // below can be read in world units.
  auto yellow = [&](float wx, float wy) {
    auto [x, y] = WorldPixel(wx, wy);
    return FramePixel(frame, x, y).Near(255, 255, 0);
  };
  // The bar reaches 2 units up and down and 0.5 to each side, so 1.9 and 0.45 are inside while 2.1
  // and 0.6 are outside. Without the rotation it would be only 0.5 tall each way, and (0, 1.9)
  // would fail.
  EXPECT_TRUE(yellow(0, 1.9f));
  EXPECT_TRUE(yellow(0, -1.9f));
  EXPECT_TRUE(yellow(0.45f, 0));
  EXPECT_FALSE(yellow(0.6f, 0));
  EXPECT_FALSE(yellow(0, 2.1f));
}

TEST_F(RenderTest, MissingPictureLogsOnceAndDrawsMagenta) {
  SpritePtr a = Sprite::Load("Textures/Nope/Gone");
  SpritePtr b = Sprite::Load("Textures/Nope/Gone");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isPlaceholder());
  // Both loads give the same placeholder object, which is how the second one avoids another log
  // line.
  EXPECT_EQ(a, b);
  // TryLoad reports a missing picture as null instead of handing out the placeholder, and it adds
  // nothing to the log, as the count of 1 below confirms.
  EXPECT_EQ(Sprite::TryLoad("Textures/Nope/Gone"), nullptr);
  EXPECT_EQ(CountLogged("Textures/Nope/Gone"), 1);

  AddSprite("Missing", a, {0, 0, 0});
  TexturePtr frame = Renderer::CaptureFrame();
  auto [x, y] = WorldPixel(0, 0);
  EXPECT_TRUE(FramePixel(frame, x, y).Near(255, 0, 255));
  // The placeholder must not spread beyond 0.6 units from its centre.
  auto [ox, oy] = WorldPixel(0.6f, 0);
  EXPECT_TRUE(FramePixel(frame, ox, oy).Near(0, 0, 0));
}

TEST_F(RenderTest, ScreenSizeFollowsTheCamera) {
  WritePicture("Textures/Test/Red", 100, 100, 255, 0, 0);
  AddSprite("Red", Sprite::Load("Textures/Test/Red"), {0, 4.5f, 0});
  Renderer::SetScreenSize(1536, 2048);
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width(), 1536);
  EXPECT_EQ(frame->height(), 2048);
  // 10 units of height on 2048 pixels: the sprite's top edge touches the top of the screen.
  EXPECT_TRUE(FramePixel(frame, 768, 2).Near(255, 0, 0));
  EXPECT_TRUE(FramePixel(frame, 768, 210).Near(0, 0, 0));
}

TEST_F(RenderTest, WindowModeDrawsEveryFrameAndStillTakesScreenshots) {
  // The dummy driver unless a run asks for another: the window backend is exercised everywhere
  // without ever opening a window on a developer's screen.
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_TRUE(Renderer::Init(false));
  // Init can succeed and still fall back to headless. In that case the renderer is already in the
  // mode the fixture expects, so leaving early needs no restoring.
  if (Renderer::IsHeadless()) GTEST_SKIP() << "no window could be opened here";
  EXPECT_TRUE(Window::IsOpen());
  EXPECT_EQ(Window::Width(), 720);
  EXPECT_EQ(Window::Height(), 1280);
  WritePicture("Textures/Test/Red", 100, 100, 255, 0, 0);
  AddSprite("Red", Sprite::Load("Textures/Test/Red"), {0, 0, 0});
  // Starts the count afresh, so the three frames below are the only ones in it. No screenshot is
  // requested for them: an open window is reason enough to draw.
  Renderer::ResetStats();
  for (int i = 0; i < 3; ++i) MainLoop::RunFrame();
  EXPECT_EQ(Renderer::Stats().framesDrawn, 3);
  TexturePtr frame = Renderer::CaptureFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width(), 720);
  auto [x, y] = WorldPixel(0, 0);
  EXPECT_TRUE(FramePixel(frame, x, y).Near(255, 0, 0)) << FramePixel(frame, x, y);
  Renderer::Shutdown();
  EXPECT_FALSE(Window::IsOpen());
  // Other tests count skipped frames, which a renderer left in window mode would break.
  ASSERT_TRUE(Renderer::Init(true));  // back to what the fixture expects
}
