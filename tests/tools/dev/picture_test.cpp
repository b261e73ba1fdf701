// The picture tool: thumbnails of the drawn frame, scaling, compressing, transparency, the
// conversions, and the pictures it must refuse.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "tests/tools/dev/DevToolsTest.h"
#include "app/game/GameEntry.h"
#include "tools/dev/DealWithPictureTool.h"
#include "tools/dev/cli/Passes.h"

namespace {

using devtest::DevToolsTest;
using engine::Color;

// Adds a renderer and a thumbnail folder to the tools fixture, because captures read the drawn
// frame. Other pictures are made directly in the test's own folder.
class PictureTest : public DevToolsTest {
 protected:
  void SetUp() override {
    DevToolsTest::SetUp();
    ASSERT_TRUE(engine::Renderer::Init(true));
    // The capture areas in the tests are measured against this size: a rectangle fits while its y
    // plus its height is at most 1280.
    engine::Renderer::SetScreenSize(720, 1280);
    tool = DealWithPictureTool::Instance();
    tool->captureFolder = folder + "/thumbs";
    std::filesystem::create_directories(tool->captureFolder);
  }
  void TearDown() override {
    // The renderer goes first and the base fixture after it, the reverse of SetUp.
    engine::Renderer::Shutdown();
    DevToolsTest::TearDown();
  }
  // Writes a PNG of one colour into the test folder and returns its path. It uses EXPECT because
  // the ASSERT macros can only be used in functions that return void.
  std::string Picture(const std::string& name, int w, int h, Color fill = Color::White()) {
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(engine::Texture::Create(w, h, fill)->SavePng(path));
    return path;
  }
  DealWithPictureTool* tool = nullptr;
};

TEST_F(PictureTest, ThumbnailFileNamesHaveAtLeastFiveDigits) {
  // Short numbers are filled up with zeros to five digits; longer ones are kept whole, so 123456
  // does not lose a digit.
  EXPECT_EQ(tool->CaptureFileName(7), tool->captureFolder + "/00007.png");
  EXPECT_EQ(tool->CaptureFileName(123456), tool->captureFolder + "/123456.png");
}

TEST_F(PictureTest, CapturedGameAreaBecomesASmallThumbnail) {
  tool->CaptureGame(7);
  // CaptureGame only starts the capture; the frames have to run before the thumbnail is written
  // and the running flag falls.
  Frames(2);
  EXPECT_FALSE(tool->running);
  EXPECT_TRUE(Logged("Capture Success!!!"));
  engine::TexturePtr thumb = engine::Texture::FromFile(tool->captureFolder + "/00007.png");
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width(), DealWithPictureTool::kThumbWidth);
  EXPECT_EQ(thumb->height(), DealWithPictureTool::kThumbHeight);
}

TEST_F(PictureTest, CaptureRefusesAnAreaOffTheScreenAndAMissingFolder) {
  // 900 + 800 = 1700 reaches past the screen height of 1280, so the area is refused with the size
  // message.
  RunPass(tool, tool->CaptureByRect({0, 900, 720, 800}, tool->captureFolder + "/off.png"));
  EXPECT_TRUE(tool->passFailed);
  EXPECT_TRUE(Logged("图片大小不匹配"));
  // This area fits, as 250 + 800 = 1050, so the missing folder is what makes the pass fail.
  RunPass(tool, tool->CaptureByRect({0, 250, 720, 800}, folder + "/nowhere/a.png"));
  EXPECT_TRUE(tool->passFailed);
  EXPECT_FALSE(Logged("Capture Success!!!"));
  EXPECT_TRUE(Entries(tool->captureFolder).empty());
}

TEST_F(PictureTest, ScalingSamplesBilinearlyFromPixelCentres) {
  engine::TexturePtr source = engine::Texture::Create(2, 1, Color::Black());
  source->SetPixel(1, 0, Color::White());
  engine::TexturePtr scaled = DealWithPictureTool::ScaleTexture(source, 4, 1);
  ASSERT_TRUE(scaled);
  // Output pixel x is read at x/4 of the source width, which is source position x/4 * 2 - 0.5:
  // -0.5, 0, 0.5 and 1. Positions before the first pixel are held to it, which gives 0, 0, 0.5 and
  // 1.
  const float expected[] = {0, 0, 0.5f, 1};
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(scaled->GetPixel(x, 0).r, expected[x], 0.01f) << x;
  EXPECT_EQ(DealWithPictureTool::ScaleTexture(source, 0, 4), nullptr);
}

TEST_F(PictureTest, CompressingKeepsPicturesUnderTheLargestSide) {
  struct Case {
    int w, h, outW, outH;
  };
  // The first picture's longer side is brought from 2400 to 1200 and the other side follows in
  // proportion, 1000 to 500. The second is already small enough and keeps its size.
  for (const Case& c : {Case{2400, 1000, 1200, 500}, Case{800, 600, 800, 600}}) {
    const std::string path = Picture("p" + std::to_string(c.w) + ".png", c.w, c.h);
    ASSERT_TRUE(tool->WXShareImage(path));
    // The result lies beside its source, with _min.jpg in place of .png.
    engine::TexturePtr out = engine::Texture::FromFile(folder + "/p" + std::to_string(c.w) + "_min.jpg");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), c.outW);
    EXPECT_EQ(out->height(), c.outH);
  }
  EXPECT_EQ(CountLogged("Compress success"), 2);
}

TEST_F(PictureTest, ThePictureReadIsNeverWrittenOver) {
  const std::string jpg = folder + "/photo.jpg";
  // A source that is already a .jpg is refused, where a .png gets a separate output file. Real
  // JPEG bytes are used so that the refusal cannot come from an unreadable picture.
  std::vector<uint8_t> bytes = engine::Texture::Create(4, 4, Color::White())->EncodeJpg();
  Write(jpg, std::string(bytes.begin(), bytes.end()));
  const std::string before = Read(jpg);
  EXPECT_FALSE(tool->WXShareImage(jpg));
  EXPECT_TRUE(Logged("would replace its source"));
  EXPECT_FALSE(Logged("Compress success"));
  EXPECT_EQ(Read(jpg), before);

  const std::string png = Picture("a.png", 4, 4);
  const std::string data = folder + "/cli-data";
  for (const std::string& pass : {"scale", "remove-background", "save-jpg"}) {
    // Input and output are the same path, which each of the three passes must refuse. One argument
    // set serves them all; the size is there for the scale pass.
    devcli::PassArgs args = Args({{"in", png}, {"out", png}, {"width", "2"}, {"height", "2"}, {"data-dir", data}});
    const int answer = pass == "scale" ? devcli::ScalePicture(args) : pass == "save-jpg" ? devcli::SaveJpg(args) : devcli::RemoveBackground(args);
    EXPECT_EQ(answer, devcli::kFailed) << pass;
  }
  engine::TexturePtr still = engine::Texture::FromFile(png);
  ASSERT_TRUE(still);
  // Still 4 wide although 2 was asked for, so the scale pass left the file alone.
  EXPECT_EQ(still->width(), 4);
}

TEST_F(PictureTest, UnreadableAndWrongSizeInputsFail) {
  Write(folder + "/broken.png", "not a picture");
  EXPECT_FALSE(tool->WXShareImage(folder + "/broken.png"));
  const std::string data = folder + "/cli-data";
  const std::string png = Picture("b.png", 4, 4);
  // A width of zero is refused before anything is written, so no s.png may appear.
  EXPECT_EQ(devcli::ScalePicture(Args({{"in", png}, {"out", folder + "/s.png"}, {"width", "0"}, {"height", "2"}, {"data-dir", data}})),
            devcli::kFailed);
  EXPECT_TRUE(Logged("图片大小不匹配"));
  EXPECT_FALSE(Exists(folder + "/s.png"));
  EXPECT_EQ(devcli::ScalePicture(Args({{"in", png}, {"out", folder + "/none/s.png"}, {"width", "2"}, {"height", "2"}, {"data-dir", data}})),
            devcli::kFailed);
  // The same source with a valid size and an existing folder succeeds, so the two refusals above
  // come from the size and the folder. Width and height differ so that swapping them would show.
  EXPECT_EQ(devcli::ScalePicture(Args({{"in", png}, {"out", folder + "/s.png"}, {"width", "2"}, {"height", "3"}, {"data-dir", data}})),
            devcli::kDone);
  engine::TexturePtr scaled = engine::Texture::FromFile(folder + "/s.png");
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->height(), 3);
}

TEST_F(PictureTest, OnlyOpaqueBlackBecomesTransparent) {
  engine::TexturePtr t = engine::Texture::Create(3, 1);
  // One pixel for each side of the rule: opaque black, half-transparent black and an opaque dark
  // grey. Only the first may change.
  t->SetPixel(0, 0, Color(0, 0, 0, 1));
  t->SetPixel(1, 0, Color(0, 0, 0, 0.5f));
  t->SetPixel(2, 0, Color(0.1f, 0.1f, 0.1f, 1));
  // The texture is changed in place and the same pointer comes back, so a caller who needs the
  // original must copy it first.
  EXPECT_EQ(DealWithPictureTool::RemoveBgTexture(t), t);
  EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 0, 0));
  // The bounds are loose to leave room for rounding in the stored colours.
  EXPECT_GT(t->GetPixel(1, 0).a, 0.4f);
  EXPECT_GT(t->GetPixel(2, 0).r, 0.05f);
}

TEST_F(PictureTest, SpritesTexturesAndBytes) {
  engine::TexturePtr t = engine::Texture::Create(4, 4, Color::Black());
  // The red pixel sits at the corner where the sprite's rectangle starts, so it must land at (0,
  // 0) of the copy. A copy taken from the texture's own corner would be black there.
  t->SetPixel(2, 1, Color(1, 0, 0, 1));
  engine::SpritePtr part = engine::Sprite::Create(t, engine::Rect{2, 1, 2, 3});
  engine::TexturePtr copy = DealWithPictureTool::SpriteToTexture(part);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width(), 2);
  EXPECT_EQ(copy->height(), 3);
  EXPECT_EQ(copy->GetPixel(0, 0), Color(1, 0, 0, 1));

  engine::SpritePtr icon = DealWithPictureTool::GetIcon(t->EncodePng());
  ASSERT_TRUE(icon);
  // The icon covers the whole decoded picture, with its pivot at (0, 0) and not in the centre.
  EXPECT_EQ(icon->rect(), (engine::Rect{0, 0, 4, 4}));
  EXPECT_EQ(icon->pivot(), (engine::Vec2{0, 0}));

  // WritePictureByte always uses the name aaa.jpg in this folder, so a second write goes to the
  // same file.
  tool->projectDataFolder = folder;
  const std::vector<uint8_t> bytes = t->EncodeJpg();
  ASSERT_TRUE(tool->WritePictureByte(bytes));
  // The bytes are stored as given and not encoded again, so the file matches them exactly.
  EXPECT_EQ(Read(folder + "/aaa.jpg"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(DealWithPictureTool::ReadTexture(folder + "/aaa.jpg"), bytes);
  tool->projectDataFolder = folder + "/missing";
  EXPECT_FALSE(tool->WritePictureByte(bytes));
}

}  // namespace

namespace {

using GameCaptureTest = devtest::DevToolsTest;

// The thumbnail of a level the game itself lays out, through the command line.
TEST_F(GameCaptureTest, CaptureRunsTheGameAtTheLevel) {
  // The capture command reaches the game through this runner, so it has to be set before Capture
  // is called.
  devcli::SetGameRunner(game::RunGame);
  const std::string thumbs = folder + "/thumbs";
  std::filesystem::create_directories(thumbs);
  EXPECT_EQ(devcli::Capture(Args({{"level", "7"}, {"out", thumbs}, {"data-dir", folder + "/game"}})), devcli::kDone);
  EXPECT_TRUE(Logged("Capture Success!!!"));
  engine::TexturePtr thumb = engine::Texture::FromFile(thumbs + "/00007.png");
  ASSERT_TRUE(thumb);
  ASSERT_EQ(thumb->width(), DealWithPictureTool::kThumbWidth);
  // Level 7's bricks stand out of the dark board.
  int bright = 0;
  // Counts the thumbnail's pixels with a red part above 0.6. A capture taken before the level is
  // laid out, or of an empty board, would stay dark and miss the 500 needed below.
  for (int y = 0; y < thumb->height(); ++y)
    for (int x = 0; x < thumb->width(); ++x) bright += thumb->GetPixel(x, y).r > 0.6f ? 1 : 0;
  EXPECT_GT(bright, 500);
  // The output folder was never made, and the command reports that as a failure, not as wrong
  // usage.
  EXPECT_EQ(devcli::Capture(Args({{"level", "7"}, {"out", folder + "/none"}})), devcli::kFailed);
}

}  // namespace
