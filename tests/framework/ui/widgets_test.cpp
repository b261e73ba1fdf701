// Buttons with sounds, the touch button, the invisible touch area, the full-screen background
// and the interface helpers.
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPainter.h"
#include "framework/ui/FullScreenSprite.h"
#include "framework/ui/NoDrawingRayCast.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIUtils.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace uikit {
namespace {

// Every button made by AddButton pushes its name into clicks, so a test sends touches through a
// script and then reads clicks to learn which buttons acted and how often. AddButton parents to
// canvas, so that pointer must name a live canvas before the call.
class Widgets : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    canvas = MakeCanvas();
  }
  // The position is a corner of the box, not its centre: a button at 100, 100 spans 100 to 300 by
  // 100 to 200, so a tap at 200, 150 lands in its middle. The listener copies name because it runs
  // after the argument is gone.
  template <class T>
  T* AddButton(const std::string& name, float x, float y) {
    engine::RectTransform* r = MakeBox(name, &canvas->transform(), x, y, 200, 100);
    r->gameObject()->AddComponent<engine::Image>();
    T* b = r->gameObject()->AddComponent<T>();
    b->onClick().AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  void Tap(float x, float y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    RunScript({{0, "down " + at}, {1, "up " + at}});
  }
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Widgets, AButtonPlaysItsClickSoundAndThenActs) {
  struct Case {
    const char* name;
    const char* audio;  // set on the template; empty keeps the default
    bool sound;
    bool interactable;
    const char* clip;   // expected to play, or null
    bool acts;
  };
  // The last row separates sound from action: a button that is not interactable still plays its
  // clip but must leave clicks empty.
  const Case cases[] = {
      {"default sound", "", true, true, "btn_click", true},
      {"sound named by the template", "se_btnclick.wav", true, true, "se_btnclick", true},
      {"game sound off", "", false, true, nullptr, true},
      {"not interactable still clicks", "", true, false, "btn_click", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the world invalidates the canvas from SetUp or the previous row, so a new one is
    // made before any button. The click list and audio log are emptied too, which makes the counts
    // below belong to this row alone.
    engine::MainLoop::ResetWorld();
    canvas = MakeCanvas();
    clicks.clear();
    engine::AudioLog::Clear();
    QovUIHooks::SetGameSound(c.sound);
    UIButton* b = nullptr;
    {
      engine::AwakeBatch batch;  // the template's value is in place before the button wakes
      b = AddButton<UIButton>("Btn", 100, 100);
      b->mAudioName = c.audio;
    }
    // An empty name has been replaced by the default once the batch ends, while a name set inside
    // the batch survives the wake.
    EXPECT_EQ(b->mAudioName, *c.audio ? c.audio : "btn_click.mp3");
    b->SetInteractable(c.interactable);
    Tap(200, 150);
    EXPECT_EQ(clicks.size(), c.acts ? 1u : 0u);
    // The total and the named count together demand one sound and the right one; a null clip
    // demands an empty log. Clips are logged without their extension, so se_btnclick.wav is looked
    // up as se_btnclick.
    EXPECT_EQ(static_cast<int>(engine::AudioLog::Entries().size()), c.clip ? 1 : 0);
    if (c.clip) {
      EXPECT_EQ(engine::AudioLog::Count(c.clip), 1);
    }
  }
}

TEST_F(Widgets, ATouchButtonActsWhenTheFingerGoesDownAndAgainOnTheClick) {
  AddButton<UITouchButton>("Touch", 100, 100);
  // Press and release are separate scripts so that the count can be read between them: 1 after the
  // press, 2 after the release.
  RunScript({{0, "down 200 150"}});
  EXPECT_EQ(clicks.size(), 1u) << "the press alone acts";
  RunScript({{0, "up 200 150"}});
  EXPECT_EQ(clicks.size(), 2u) << "the release keeps the button's own click";

  // This button spans 400 to 600 by 400 to 500, clear of the first one, so the press at 500, 450
  // can only concern the disabled button.
  auto* off = AddButton<UITouchButton>("Off", 400, 400);
  off->SetInteractable(false);
  clicks.clear();
  RunScript({{0, "down 500 450"}});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Widgets, TheInvisibleTouchAreaCatchesTouchesAndDrawsNothing) {
  AddButton<engine::Button>("Below", 100, 100);
  // Created after the button under the same canvas, the cover lies in front of it, and its 720 by
  // 640 box includes the tap at 200, 150.
  engine::RectTransform* cover = MakeBox("Cover", &canvas->transform(), 0, 0, 720, 640);
  auto* area = cover->gameObject()->AddComponent<NoDrawingRayCast>();
  Tap(200, 150);
  EXPECT_TRUE(clicks.empty()) << "the area blocks the button under it";
  EXPECT_EQ(engine::EventSystem::Raycast({200, 150}).graphic.Get(), area);
  // Only the raycast flag changes before the same tap is repeated, so the click that now arrives
  // shows that the flag alone was blocking it.
  area->SetRaycastTarget(false);
  Tap(200, 150);
  EXPECT_EQ(clicks.size(), 1u);

  // Painted as the canvas paints it, the area adds nothing where an image over the same
  // rectangle adds its quad.
  engine::DrawList list;
  // Both OnDraw calls write into this one list, so the area must be painted and checked before the
  // image adds its quad.
  engine::UiPainter painter(list, engine::DrawState{});
  area->OnDraw(painter);
  EXPECT_TRUE(list.empty()) << "the touch area draws nothing";
  auto* image = MakeBox("Image", &canvas->transform(), 0, 0, 720, 640)->gameObject()->AddComponent<engine::Image>();
  image->OnDraw(painter);
  EXPECT_FALSE(list.empty());
}

// scale and position are the local values expected after waking, for an object that starts at
// scale 2, 3, 1 and position 7, 8, 0.
struct FitCase {
  const char* name;
  int w, h;
  engine::Rect safe;  // zero size: the whole screen
  bool matchHeight, matchSafeArea;
  engine::Vec3 scale, position;
};

TEST_F(Widgets, AFullScreenBackgroundFitsTheScreenOnceWhenItWakes) {
  // The factor is the screen's height to width ratio over that of 16:9: 2340 / 1080 is 2.1667, and
  // divided by 1.7778 gives 1.21875. With the safe height of 2240 in place of 2340 it becomes
  // 1.16667.
  const float narrowK = (2340.0f / 1080) / 1.7777778f;
  const float safeK = narrowK * (2240.0f / 2340);
  // A screen wider than 9:16 stretches x by 1.7778 over its own ratio, 1.3333 for the tablet; y
  // follows only with matchHeight, and the position stays. A narrower screen changes only with
  // matchHeight, and then the position is replaced too. In the notch row the cuts are 20 at the
  // bottom and 80 at the top, so the picture moves down, to a y of about -0.574.
  const FitCase cases[] = {
      {"9:16, whole safe area", 720, 1280, {}, true, true, {2, 3, 1}, {7, 8, 0}},
      {"3:4 tablet", 1536, 2048, {}, true, true, {2 * 1.3333333f, 3 * 1.3333333f, 1}, {7, 8, 0}},
      {"3:4 tablet, width only", 1536, 2048, {}, false, true, {2 * 1.3333333f, 3, 1}, {7, 8, 0}},
      {"narrow phone", 1080, 2340, {}, true, true, {2 * narrowK, 3 * narrowK, 1}, {0, 0, 0}},
      {"narrow phone with notch",
       1080,
       2340,
       {0, 20, 1080, 2240},
       true,
       true,
       {2 * safeK, 3 * safeK, 1},
       // (b - (1 - t)) / 2 * 1280 * k * sy / 100 with b = 20/2340, t = 2260/2340
       {0, (20.0f / 2340 - 80.0f / 2340) * 0.5f * 1280 * safeK * 3 / 100, 0}},
      {"narrow phone, safe area ignored", 1080, 2340, {0, 20, 1080, 2240}, true, false, {2 * narrowK, 3 * narrowK, 1},
       {0, 0, 0}},
      {"narrow phone, width only", 1080, 2340, {}, false, true, {2, 3, 1}, {7, 8, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Platform::SetScreenSize(c.w, c.h);
    // A zero width stands for no safe area of its own, so the platform's setting is cleared
    // instead of being set to an empty rectangle.
    if (c.safe.width > 0) {
      engine::Platform::SetSafeArea(c.safe);
    } else {
      engine::Platform::ClearSafeArea();
    }
    engine::SceneObject* o = engine::SceneObject::Create("Background");
    // Starting values other than 1 and 0 let the checks tell a scale that is multiplied from one
    // that is overwritten, and a position that is kept from one that is reset.
    o->transform().SetLocalScale({2, 3, 1});
    o->transform().SetLocalPosition({7, 8, 0});
    FullScreenSprite* f = nullptr;
    {
      // The fit happens once, at the wake when this batch ends, so both flags have to be set
      // inside the scope.
      engine::AwakeBatch batch;
      f = o->AddComponent<FullScreenSprite>();
      f->matchHeight = c.matchHeight;
      f->matchSafeArea = c.matchSafeArea;
    }
    const engine::Vec3 s = o->transform().localScale();
    const engine::Vec3 p = o->transform().localPosition();
    EXPECT_NEAR(s.x, c.scale.x, 1e-4f);
    EXPECT_NEAR(s.y, c.scale.y, 1e-4f);
    EXPECT_NEAR(s.z, c.scale.z, 1e-4f);
    EXPECT_NEAR(p.x, c.position.x, 1e-3f);
    EXPECT_NEAR(p.y, c.position.y, 1e-3f);
    // Later screen changes are not followed.
    engine::Platform::SetScreenSize(720, 1280);
    Frames(1);
    EXPECT_NEAR(o->transform().localScale().x, c.scale.x, 1e-4f);
  }
}

TEST_F(Widgets, HtmlColourTexts) {
  const engine::Color grey = Qov::UIUtils::ColorWithHtmlStr("#A9A9A9");
  EXPECT_NEAR(grey.r, 169 / 255.0f, 1e-5f);
  EXPECT_NEAR(grey.g, 169 / 255.0f, 1e-5f);
  EXPECT_NEAR(grey.b, 169 / 255.0f, 1e-5f);
  EXPECT_EQ(grey.a, 1);
  // Eight digits carry alpha in the last pair: 80 in hex is 128, about 0.502. With six digits
  // alpha is 1.
  const engine::Color half = Qov::UIUtils::ColorWithHtmlStr("#51C5C180");
  EXPECT_NEAR(half.a, 128 / 255.0f, 1e-5f);
  // G is not a hex digit, so the result is the clear colour and the text is logged.
  EXPECT_EQ(Qov::UIUtils::ColorWithHtmlStr("#GG0000"), engine::Color::Clear());
  EXPECT_TRUE(Logged("Parse html color str : #GG0000 error!"));
}

TEST_F(Widgets, LocalPictureAddresses) {
  EXPECT_EQ(Qov::UIUtils::LocalTextureUrl("file:///data/pic.png"), "file:///data/pic.png");
  // The prefix is added whole and the path keeps its own leading slash, which gives four slashes.
  // An address that already has the prefix is returned unchanged.
  EXPECT_EQ(Qov::UIUtils::LocalTextureUrl("/data/pic.png"), "file:////data/pic.png");
  EXPECT_EQ(Qov::UIUtils::LocalTextureUrl("pic.png"), "file:///pic.png");
}

TEST_F(Widgets, SetTextureLoadsAPictureFileAFrameLaterAndAlwaysFinishes) {
  const std::filesystem::path dir = std::filesystem::path(PLINKORA_BINARY_DIR) / "test-output" / "uikit";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "promo_icon.png").string();
  ASSERT_TRUE(engine::Texture::Create(4, 2, {1, 0, 0, 1}, "promo")->SavePng(file));

  engine::RectTransform* r = MakeBox("Icon", &canvas->transform(), 0, 0, 64, 64);
  auto* raw = r->gameObject()->AddComponent<engine::RawImage>();
  engine::TexturePtr old = engine::Texture::Create(1, 1, engine::Color::White(), "old");
  raw->SetTexture(old);
  int finished = 0;
  // This component only runs the sequences; the picture goes to raw.
  auto* owner = r->gameObject()->AddComponent<engine::Image>();
  owner->StartSequence(Qov::UIUtils::SetTexture(raw, file, [&] { ++finished; }));
  EXPECT_EQ(raw->texture(), old) << "the file is read on the next frame";
  Frames(1);
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(raw->texture());
  EXPECT_EQ(raw->texture()->width(), 4);
  EXPECT_EQ(raw->texture()->height(), 2);

  // Earlier log lines are dropped so that the address found below must come from the failed load.
  // That load still runs its callback, raising finished to 2, and leaves the previous picture in
  // place.
  lines.clear();
  engine::TexturePtr kept = raw->texture();
  owner->StartSequence(Qov::UIUtils::SetTexture(raw, (dir / "missing.png").string(), [&] { ++finished; }));
  Frames(1);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(raw->texture(), kept);
  EXPECT_TRUE(Logged("file:///" + (dir / "missing.png").string()));
}

TEST_F(Widgets, SwitchToRectTransformGivesThePositionThatPutsTheTargetOnTheSource) {
  engine::RectTransform* counter = MakeBox("LifeCounter", &canvas->transform(), 500, 1100, 120, 60);
  engine::RectTransform* dialog = MakeBox("Dialog", &canvas->transform(), 60, 300, 600, 500);
  engine::RectTransform* icon = MakeRect("Icon", dialog);
  icon->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is off centre on purpose: for a 40 wide icon, 0.3 lies 8 units from the middle, so a
  // conversion that ignored the pivot would miss by far more than the tolerance.
  icon->SetPivot({0.3f, 0.7f});
  icon->SetSizeDelta({40, 40});
  icon->SetAnchoredPosition({-100, 20});
  Frames(1);
  // The result is in the icon's own anchored space, under a different parent from the counter, so
  // it is assigned as an anchored position and then compared through world positions.
  const engine::Vec2 at = Qov::UIUtils::SwitchToRectTransform(counter, icon);
  icon->SetAnchoredPosition(at);
  EXPECT_NEAR(icon->position().x, counter->position().x, 1e-3f);
  EXPECT_NEAR(icon->position().y, counter->position().y, 1e-3f);
}

}  // namespace
}  // namespace uikit
