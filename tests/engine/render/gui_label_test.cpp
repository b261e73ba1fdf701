// The immediate-mode label and the picture operations the development tools rely on.
#include "engine/render/GUI.h"

#include "tests/engine/render/RenderFixture.h"

namespace {

TEST_F(RenderTest, LabelsAreDrawnFromTheTopLeftOverEverything) {
  const engine::GUI::HandlerId id = engine::GUI::AddHandler(
      [] { engine::GUI::Label({40, 30, 600, 200}, "Hello", engine::GUIStyle{60, engine::Color(1, 0, 0, 1)}); });
  engine::TexturePtr frame = engine::Renderer::CaptureFrame();
  engine::GUI::RemoveHandler(id);
  ASSERT_TRUE(frame);
  // Red glyph pixels in the rectangle's first text line, none below the label's line.
  int inside = 0, below = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 720; ++x) {
      const Rgba c = FramePixel(frame, x, y);
      if (c.r > 200 && c.g < 60) (y >= 30 && y < 110 && x >= 40 ? inside : below)++;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(below, 0);
  // Removed handlers and labels outside a handler draw nothing.
  engine::GUI::Label({40, 30, 600, 200}, "Lost", engine::GUIStyle{});
  engine::TexturePtr after = engine::Renderer::CaptureFrame();
  EXPECT_EQ(FramePixel(after, 60, 60).r, FramePixel(after, 700, 1200).r);
}

TEST_F(RenderTest, BilinearSamplesAndEncodedPictures) {
  engine::TexturePtr t = engine::Texture::Create(2, 2, engine::Color::Black());
  t->SetPixel(1, 0, engine::Color::White());
  t->SetPixel(1, 1, engine::Color::White());
  EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
  EXPECT_NEAR(t->GetPixelBilinear(0.0f, 0.0f).r, 0.0f, 1e-4f);  // edges clamp
  EXPECT_NEAR(t->GetPixelBilinear(1.0f, 1.0f).r, 1.0f, 1e-4f);
  for (const std::vector<uint8_t>& bytes : {t->EncodePng(), t->EncodeJpg(90)}) {
    engine::TexturePtr back = engine::Texture::FromEncoded(bytes.data(), bytes.size(), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_GT(back->GetPixel(1, 1).r, 0.8f);
    EXPECT_LT(back->GetPixel(0, 0).r, 0.2f);
  }
}

}  // namespace
