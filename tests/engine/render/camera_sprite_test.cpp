// The world camera's conversions, picture loading by resource path, and local picture files.
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"

using namespace engine;

// A new camera shows ten world units from bottom to top, so the scale follows from the height
// alone: 1280 / 10 = 128 pixels per unit on the phone and 204.8 on the tablet.
TEST(Camera, WorldAndScreenRoundTripOnPhoneAndTabletScreens) {
  struct Screen {
    int w, h;
  };
  const Vec3 points[] = {{0, 0, 0}, {2.5f, -4.2f, 0}, {-3.1f, 4.99f, 1}, {10, 10, -2}};
  for (Screen s : {Screen{720, 1280}, Screen{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Camera cam;
    cam.SetPixelSize(s.w, s.h);
    float ppu = static_cast<float>(s.h) / 10;
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), ppu);
    // The origin is the screen centre; five units up is the top edge.
    Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, s.w / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, s.h / 2.0f);
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({0, 5, 0}).y, static_cast<float>(s.h));
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({1, 0, 0}).x - centre.x, ppu);
    Rect view = cam.ViewRect();
    EXPECT_FLOAT_EQ(view.height, 10);
    // The visible width depends on the screen's shape: 10 * 720 / 1280 = 5.625 units on the phone,
    // 7.5 on the tablet.
    EXPECT_NEAR(view.width, 10.0f * s.w / s.h, 1e-5f);

    for (Vec3 p : points) {
      // The screen point's z carries the distance from the camera, which is how points at z 1 and
      // -2 get their own depth back.
      Vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4f);
      EXPECT_NEAR(back.y, p.y, 1e-4f);
      EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // A pointer at a screen corner lands on the corner of the view.
    Vec3 corner = cam.ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(corner.x, view.x, 1e-4f);
    EXPECT_NEAR(corner.y, view.y, 1e-4f);
    EXPECT_NEAR(corner.z, 0, 1e-4f);  // ten in front of the camera at z -10
  }
}

TEST(Camera, MovedAndZoomedCamera) {
  Camera cam;
  cam.SetPixelSize(720, 1280);
  cam.SetPosition({3, -1, -10});
  cam.SetOrthographicSize(2.5f);  // 5 units tall: 256 pixels per unit
  // One unit right of the camera's x of 3 is 256 pixels right of the screen centre at 360; the y
  // equals the camera's, so it lands on the middle row, 640.
  Vec3 s = cam.WorldToScreenPoint({4, -1, 0});
  EXPECT_FLOAT_EQ(s.x, 360 + 256);
  EXPECT_FLOAT_EQ(s.y, 640);
  // The way back: 128 pixels above the centre is half a unit, and -1 + 0.5 = -0.5.
  Vec3 w = cam.ScreenToWorldPoint({360, 640 + 128, 0});
  EXPECT_FLOAT_EQ(w.x, 3);
  EXPECT_FLOAT_EQ(w.y, -0.5f);
}

TEST(Camera, DefaultsToTheGameScreenSize) {
  // This test runs without the render fixture, so it has to save and restore the shared settings
  // itself.
  AppConfig saved = AppConfig::Current();
  AppConfig::Current().screenWidth = 1536;
  AppConfig::Current().screenHeight = 2048;
  Camera cam;
  EXPECT_EQ(cam.pixelWidth(), 1536);
  EXPECT_EQ(cam.pixelHeight(), 2048);
  // An explicit size takes over from the settings.
  cam.SetPixelSize(100, 200);
  EXPECT_EQ(cam.pixelHeight(), 200);
  AppConfig::Current() = saved;
}

TEST_F(RenderTest, SpritesLoadByResourcePathWithSizeAndCache) {
  WritePicture("Textures/UI/Diamond", 64, 32, 10, 20, 30);
  SpritePtr a = Sprite::Load("Textures/UI/Diamond");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isPlaceholder());
  EXPECT_EQ(a->name(), "Diamond");
  EXPECT_EQ(a->resourcePath(), "Textures/UI/Diamond");
  // A sprite starts at 100 pixels per unit, so 64 x 32 pixels measure 0.64 x 0.32 units; at 32
  // pixels per unit the width becomes 2.
  EXPECT_FLOAT_EQ(a->size().x, 0.64f);
  EXPECT_FLOAT_EQ(a->size().y, 0.32f);
  EXPECT_EQ(Sprite::Load("Textures/UI/Diamond.png"), a);  // same picture, same sprite
  a->SetPixelsPerUnit(32);
  EXPECT_FLOAT_EQ(a->size().x, 2);
  Color c = a->texture()->GetPixel(5, 5);
  EXPECT_NEAR(c.b, 30 / 255.0f, 1e-3f);
}

// The listing goes into subfolders, leaves out the sibling folder and skips files that aren't
// pictures. Paths are compared byte by byte, so the capital S of "Sub" sorts before the small "a".
TEST_F(RenderTest, LoadAllListsAFolderInPathOrderWithManifestBorders) {
  WritePicture("Textures/UI/b", 4, 4, 0, 0, 0);
  WritePicture("Textures/UI/a", 4, 4, 0, 0, 0);
  WritePicture("Textures/UI/Sub/c", 4, 4, 0, 0, 0);
  WritePicture("Textures/Other/x", 4, 4, 0, 0, 0);
  std::ofstream(dir / "Textures" / "UI" / "notes.txt") << "not a picture";
  // One slice number in the manifest stands for all four borders: 2 becomes {2, 2, 2, 2}, and 0
  // means no border.
  std::ofstream(dir / "manifest.json")
      << R"({"files": [{"resource": "Textures/UI/b", "kind": "picture", "slice": 2},)"
      << R"( {"resource": "Textures/UI/a", "kind": "picture", "slice": 0}]})";

  auto all = Sprite::LoadAll("Textures/UI");
  std::vector<std::string> names;
  for (const auto& s : all) names.push_back(s->resourcePath());
  EXPECT_EQ(names, (std::vector<std::string>{"Textures/UI/Sub/c", "Textures/UI/a", "Textures/UI/b"}));
  EXPECT_EQ(Sprite::Load("Textures/UI/b")->border(), (SpriteBorder{2, 2, 2, 2}));
  EXPECT_TRUE(Sprite::Load("Textures/UI/a")->border().IsZero());
  EXPECT_TRUE(Sprite::LoadAll("Textures/Nothing").empty());
}

TEST_F(RenderTest, LocalPictureFilesLoadByPathOrFileAddress) {
  WritePicture("Downloads/pic", 8, 6, 0, 255, 0);
  std::string file = (dir / "Downloads" / "pic.png").string();
  SpritePtr byPath = Sprite::FromFile(file);
  SpritePtr byUrl = Sprite::FromFile("file://" + file);
  ASSERT_NE(byPath, nullptr);
  ASSERT_NE(byUrl, nullptr);
  EXPECT_NE(byPath, byUrl);  // files are read fresh: a new download shows
  EXPECT_EQ(byUrl->name(), "pic");
  EXPECT_EQ(byUrl->texture()->width(), 8);

  // A missing file and an undecodable one both give null; for the undecodable one the log must
  // name the file exactly once.
  EXPECT_EQ(Sprite::FromFile((dir / "missing.png").string()), nullptr);
  std::ofstream(dir / "broken.png") << "not a png";
  EXPECT_EQ(Sprite::FromFile((dir / "broken.png").string()), nullptr);
  EXPECT_EQ(CountLogged("broken.png"), 1);
}

// Outside pictures are sized from their header first, so a tiny file claiming a huge picture is
// refused before anything is decoded.
TEST_F(RenderTest, OutsidePicturesClaimingHugeSizesAreRefusedUndecoded) {
  WritePicture("Downloads/pic", 8, 6, 0, 255, 0);
  const std::string file = (dir / "Downloads" / "pic.png").string();
  std::string png = *Files::ReadText(file);
  // The untouched bytes load, so the refusal of the widened copy below is down to its changed
  // header.
  ASSERT_NE(Texture::FromEncoded(png.data(), png.size(), "pic"), nullptr);

  // Writes a 32-bit number with the highest byte first, the order PNG uses.
  auto put32 = [](std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  std::string wide = png;
  put32(wide, 16, 9000);  // IHDR width, with its chunk CRC made right again
  // In a PNG the first chunk's type begins at byte 12, after the 8-byte signature and the 4-byte
  // length. The checksum covers that type and 13 data bytes, 17 in all, and is stored at 29.
  // Leaving the old checksum would make the file invalid for a reason other than its size.
  put32(wide, 29, Crc32(std::string_view(wide).substr(12, 17)));
  std::ofstream(dir / "wide.png", std::ios::binary) << wide;
  // The length is passed explicitly because the data contains zero bytes, which would cut the
  // string short.
  const std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x20\x00\x20\x00\x03", 18);
  const std::string gif = "GIF89a\x10\x00\x10\x00";
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  for (const Case& c : {Case{"wide", wide, "9000x6 is too large"}, Case{"jpeg", jpeg, "8192x8192 is too large"},
                        Case{"gif", gif, "not a PNG or JPEG"}}) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the count below belongs to this picture alone.
    logLines.clear();
    EXPECT_EQ(Texture::FromEncoded(c.bytes.data(), c.bytes.size(), c.name), nullptr);
    EXPECT_EQ(CountLogged(c.why), 1);
  }
  logLines.clear();
  // Loading from disk must apply the same size limit as loading from memory.
  EXPECT_EQ(Texture::FromFile((dir / "wide.png").string()), nullptr);
  EXPECT_EQ(CountLogged("9000x6 is too large"), 1);
}

TEST_F(RenderTest, TexturePixelsAreLowerLeftBasedAndSaveAsPng) {
  TexturePtr t = Texture::Create(3, 2, Color::Black(), "T");
  t->SetPixel(0, 0, {1, 0, 0, 1});  // lower-left
  t->SetPixel(2, 1, {0, 0, 1, 1});  // upper-right
  uint64_t v = t->version();
  t->SetPixel(1, 1, {0, 1, 0, 1});
  // A pixel write has to raise the version, which lets a holder of the texture notice the change.
  EXPECT_GT(t->version(), v);
  // Reading outside the 3 x 2 picture gives a clear colour instead of failing.
  EXPECT_EQ(t->GetPixel(7, 7), Color::Clear());
  std::string path = (dir / "t.png").string();
  ASSERT_TRUE(t->SavePng(path));
  SDL_Surface* s = Rgba32(IMG_Load(path.c_str()));
  ASSERT_NE(s, nullptr);
  // The file is stored from the top row down, so the lower-left texel (0, 0) of this two-row
  // picture is found at row 1, and the upper-right one at row 0.
  EXPECT_TRUE(PixelAt(s, 0, 1).Near(255, 0, 0));
  EXPECT_TRUE(PixelAt(s, 2, 0).Near(0, 0, 255));
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, ChangedPixelsReachTheNextFrame) {
  TexturePtr t = Texture::Create(2, 2, {1, 0, 0, 1}, "Live");
  SpritePtr s = Sprite::Create(t, 2);  // 1 x 1 world unit
  QuadDraw q;
  // The draw item holds a bare pointer, so the sprite must stay alive for as long as the callback
  // can run.
  q.sprite = s.get();
  auto id = Renderer::AddDrawCallback([&](DrawList& l) { l.Quad(DrawState{}, q); });
  auto [x, y] = WorldPixel(0, 0);
  EXPECT_TRUE(FramePixel(Renderer::CaptureFrame(), x, y).Near(255, 0, 0));
  for (int py = 0; py < 2; ++py)
    for (int px = 0; px < 2; ++px) t->SetPixel(px, py, {0, 0, 1, 1});
  // The same texture was already drawn once in red, so this fails if the renderer keeps showing
  // its first upload after the pixels change.
  EXPECT_TRUE(FramePixel(Renderer::CaptureFrame(), x, y).Near(0, 0, 255));
  // The callback refers to locals of this test, so it has to be removed before they go out of
  // scope.
  Renderer::RemoveDrawCallback(id);
}
