// The message dialog: its buttons, their order, colours and callbacks, its place among the
// pop-ups, and how it looks over a view.
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "framework/ui/QovCommonMsgDialog.h"
#include "framework/ui/UIUtils.h"
#include "tests/framework/ui/TestViews.h"

namespace uikit {
namespace {

// Opens message dialogs over a plain view and checks what they contain, what a press does and how
// the result looks. The fixture shows the view first, so a dialog has something to register with
// as its float parent; closing the dialog must give the top back to that parent and leave its
// float count at 0. Presses go through Tap, which turns a button's screen rectangle into scripted
// pointer events. MsgDialogPicture adds a headless renderer, for tests that inspect draw lists or
// read pixels back from screenshots.
class MsgDialog : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    canvas = MakeCanvas();
    view = MakeView<PlainView>("Home", &canvas->transform(), &journal);
    view->Show(false);
  }
  engine::Transform* Parent() { return &canvas->transform(); }
  static engine::RectTransform* RectOf(engine::Button* b) {
    return static_cast<engine::RectTransform*>(&b->transform());
  }
  // Taps the middle of the button on screen, through the pointer as a player would.
  void Tap(engine::Button* b) {
    // The rectangle is read at the moment of the call, so a frame has to run after Show for the
    // layout to place the buttons before they are tapped.
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(RectOf(b));
    const std::string at = std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
    // Down and up hit the same point one frame apart, which makes it a click and not a drag.
    RunScript({{0, "down " + at}, {1, "up " + at}});
  }
  // The tolerance is smaller than one 8-bit colour step, 1/255 or about 0.004, so neighbouring
  // colour values still count as different.
  static bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
  }

  engine::Canvas* canvas = nullptr;
  PlainView* view = nullptr;
  Journal journal;
};

TEST_F(MsgDialog, TwoButtonFormHasCancelLeftAndOkRightEachClosingTheDialog) {
  struct Case {
    const char* press;
    const char* expected;
  };
  for (Case c : {Case{"Cancel", "cancel"}, Case{"Ok", "confirm"}}) {
    SCOPED_TRACE(c.press);
    // Collects the callbacks in the order they run. Comparing it with a one-element list later
    // shows both that the right one ran once and that the other did not run.
    std::vector<std::string> ran;
    // The confirm callback is passed before the cancel one, the reverse of the order in which the
    // buttons appear.
    QovCommonMsgDialog* d = QovCommonMsgDialog::Show(
        "Quit?", "Your progress is saved.", [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); },
        Parent());
    ASSERT_NE(d, nullptr);
    // Turns false once the dialog is destroyed, so it can be tested after the tap, when the plain
    // pointer d must no longer be used.
    engine::Ref<QovCommonMsgDialog> ref(d);
    EXPECT_EQ(Top(), d);
    EXPECT_EQ(d->floatParentDialog.Get(), view);
    EXPECT_EQ(d->uiTitle->text(), "Quit?");
    EXPECT_EQ(d->uiContent->text(), "Your progress is saved.");
    ASSERT_EQ(d->buttons.size(), 2u);
    Frames(1);  // layout

    struct Expect {
      const char* name;
      const char* caption;
      engine::Color bg;
    };
    // Buttons are named by id, and the list order is the order on screen: Cancel is 1 on the left,
    // Ok is 2 on the right.
    const Expect expect[] = {{"1", "Cancel", {169 / 255.0f, 169 / 255.0f, 169 / 255.0f, 1}},
                             {"2", "Ok", {0x51 / 255.0f, 0xC5 / 255.0f, 0xC1 / 255.0f, 1}}};
    engine::Button* pressed = nullptr;
    for (size_t i = 0; i < 2; ++i) {
      engine::Button* b = d->buttons[i].Get();
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->gameObject()->name(), expect[i].name);
      EXPECT_TRUE(Near(b->GetComponent<engine::Image>()->color(), expect[i].bg));
      auto* caption = b->GetComponentInChildren<engine::Text>();
      EXPECT_EQ(caption->text(), expect[i].caption);
      EXPECT_EQ(caption->fontSize(), 35);
      EXPECT_TRUE(Near(caption->color(), engine::Color::White()));
      // The button to press is found by its caption, so a swap of the two would show up as the
      // wrong callback.
      if (std::string(expect[i].caption) == c.press) pressed = b;
    }
    // Both rectangles are taken before the tap, since the buttons go away with the dialog.
    const engine::Rect left = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[0].Get()));
    const engine::Rect right = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[1].Get()));
    EXPECT_NEAR(right.x - (left.x + left.width), 50, 0.5f) << "50 units apart, Cancel on the left";

    Tap(pressed);
    EXPECT_EQ(ran, (std::vector<std::string>{c.expected}));
    EXPECT_FALSE(ref) << "any button closes the dialog";
    EXPECT_EQ(Top(), view);
    EXPECT_EQ(view->FloatSonCount(), 0);
  }
}

TEST_F(MsgDialog, ThreeOrMoreButtonsAreTenApartAndNamedAfterTheirIds) {
  std::vector<MsgBtnData> datas;
  // Ids that do not start at 1 tell a name taken from the id apart from one taken from the
  // position in the list.
  for (int id : {7, 8, 9}) {
    MsgBtnData d;
    d.id = id;
    d.text = "B" + std::to_string(id);
    d.bgColor = Qov::UIUtils::ColorWithHtmlStr("#336699");
    datas.push_back(d);
  }
  QovCommonMsgDialog* d = QovCommonMsgDialog::Show("Pick", "One of three", datas, Parent());
  ASSERT_NE(d, nullptr);
  // Three buttons get a spacing of 10, where the two-button form has 50.
  EXPECT_EQ(d->btnLayoutGroup->spacing(), 10);
  Frames(1);
  ASSERT_EQ(d->buttons.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(d->buttons[i]->gameObject()->name(), std::to_string(7 + i));
  const engine::Rect a = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[0].Get()));
  const engine::Rect b = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[1].Get()));
  EXPECT_NEAR(b.x - (a.x + a.width), 10, 0.5f);
  EXPECT_FALSE(d->btnItem->gameObject()->activeSelf()) << "the sample stays hidden";
}

TEST_F(MsgDialog, OneButtonFormAndAButtonWithoutCallbackOnlyClose) {
  // An empty callback must not be called on the tap; closing the dialog is the whole effect.
  QovCommonMsgDialog* d = QovCommonMsgDialog::Show("Note", "Saved.", Callback<>{}, Parent());
  ASSERT_NE(d, nullptr);
  engine::Ref<QovCommonMsgDialog> ref(d);
  ASSERT_EQ(d->buttons.size(), 1u);
  EXPECT_EQ(d->buttons[0]->gameObject()->name(), "1");
  EXPECT_EQ(d->buttons[0]->GetComponentInChildren<engine::Text>()->text(), "Ok");
  Frames(1);
  Tap(d->buttons[0].Get());
  EXPECT_FALSE(ref);
  EXPECT_EQ(Top(), view);
}

TEST_F(MsgDialog, AnEmptyButtonListMakesNoDialog) {
  EXPECT_EQ(QovCommonMsgDialog::Show("T", "C", std::vector<MsgBtnData>{}, Parent()), nullptr);
  EXPECT_TRUE(Logged("Msg dialog btnDatas is null"));
  // A null result alone would not rule out a half-built dialog left in the scene, so the scene is
  // searched too.
  EXPECT_EQ(engine::FindObjectOfType<QovCommonMsgDialog>(true), nullptr);
  EXPECT_EQ(Top(), view);
}

TEST_F(MsgDialog, OpenedOverAPopupItRegistersThereAndGivesTheTopBack) {
  FloatPopup* popup = MakeView<FloatPopup>("Popup", Parent(), &journal);
  popup->Show(true);
  QovCommonMsgDialog* d = QovCommonMsgDialog::Show("Upgrade", "A new version is out.", [] {}, Parent());
  ASSERT_NE(d, nullptr);
  // The float parent is whatever was on top when the dialog opened, here the popup and not the
  // view beneath it.
  EXPECT_EQ(d->floatParentDialog.Get(), popup);
  EXPECT_EQ(popup->FloatSonCount(), 1);
  // The last sibling under the canvas is drawn over the others, so the dialog covers the popup.
  EXPECT_EQ(d->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);
  d->Close(true);
  EXPECT_EQ(Top(), popup);
  EXPECT_EQ(popup->FloatSonCount(), 0);
}

// A headless frame of the dialog over a view, as a player sees it.
class MsgDialogPicture : public MsgDialog {
 protected:
  void SetUp() override {
    MsgDialog::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no picture test goes on
    // without a renderer.
    ASSERT_TRUE(engine::Renderer::Init(true));
  }
  void TearDown() override {
    // The world is cleared while the renderer still runs, so objects that hold textures or sprites
    // are gone before it shuts down.
    engine::MainLoop::ResetWorld();
    engine::Renderer::Shutdown();
    MsgDialog::TearDown();
  }
  static engine::Color Pixel(const engine::TexturePtr& t, int x, int yFromTop) {
    // GetPixel counts rows from the bottom. In a picture 1280 high, 60 from the top is row 1219.
    return t->GetPixel(x, t->height() - 1 - yFromTop);
  }
  // The weights add up to 1, so white gives 1 and black 0.
  static float Luma(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};

TEST_F(MsgDialogPicture, TextsAreShownAsGivenWithoutMarkup) {
  const std::string content = "<b>Bold?</b> <color=red>no</color> & 100%";
  QovCommonMsgDialog* d = QovCommonMsgDialog::Show("<i>Title</i>", content, [] {}, Parent());
  ASSERT_NE(d, nullptr);
  // What reaches the screen is the given text, tags and all.
  for (const auto& [text, expected] : {std::pair{d->uiTitle.Get(), std::string("<i>Title</i>")},
                                       std::pair{d->uiContent.Get(), content}}) {
    ASSERT_NE(text, nullptr);
    // The text draws straight into a local list, so the exact string handed to drawing can be read
    // without going through pixels.
    engine::DrawList list;
    engine::UiPainter painter(list, engine::DrawState{});
    text->OnDraw(painter);
    ASSERT_EQ(list.size(), 1u) << expected;
    EXPECT_EQ(list.text(list.items().front()).text, expected);
  }
}

TEST_F(MsgDialogPicture, TheDialogShadesTheViewAndShowsItsPanelAndButtons) {
  // The view: a picture background, a heading and a play button.
  engine::RectTransform* bg = MakeFull("Background", &view->transform());
  auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
  bgImage->SetSprite(engine::Sprite::Load("Textures/UI/bg_main"));
  engine::RectTransform* heading = MakeBox("Heading", &view->transform(), 60, 1020, 600, 120);
  auto* headingText = heading->gameObject()->AddComponent<engine::Text>();
  headingText->SetText("PLINKORA");
  headingText->SetFontSize(80);
  headingText->SetFontStyle(engine::FontStyle::Bold);
  headingText->SetAlignment(engine::TextAnchor::MiddleCenter);
  engine::RectTransform* play = MakeBox("BtnPlay", &view->transform(), 210, 200, 300, 120);
  auto* playImage = play->gameObject()->AddComponent<engine::Image>();
  playImage->SetSprite(engine::Sprite::Load("Textures/UI/btn_green"));
  playImage->SetType(engine::Image::Type::Sliced);

  const std::filesystem::path dir = std::filesystem::path(PLINKORA_BINARY_DIR) / "test-output" / "uikit";
  std::filesystem::create_directories(dir);
  const std::string before = (dir / "home.png").string();
  const std::string after = (dir / "msg_dialog_over_home.png").string();
  Frames(1);
  // Taken before the dialog exists, as the reference for how much it darkens the view.
  ASSERT_TRUE(engine::Renderer::SaveScreenshotNow(before));

  QovCommonMsgDialog* d = QovCommonMsgDialog::Show("Update available", "Version 1.1 brings 100 new levels. Update now?",
                                                   [] {}, [] {}, Parent());
  ASSERT_NE(d, nullptr);
  // Lets the layout place the panel and buttons before the picture is asked for.
  Frames(1);
  // The request is served while a frame is drawn, hence the extra frame before the file is looked
  // for.
  engine::Renderer::RequestScreenshot(after);
  Frames(1);
  ASSERT_TRUE(std::filesystem::exists(after));

  // The same points are compared in both pictures; they lie outside the heading and the play
  // button. A point of brightness 0.5 must drop below 0.6 x 0.5 + 0.01 = 0.31, and the 0.01 lets a
  // black point pass.
  engine::TexturePtr home = engine::Texture::FromFile(before);
  engine::TexturePtr shot = engine::Texture::FromFile(after);
  ASSERT_TRUE(home && shot);
  ASSERT_EQ(shot->width(), 720);
  ASSERT_EQ(shot->height(), 1280);
  // Outside the panel the view shows through, darker.
  for (auto [x, y] : {std::pair{40, 60}, std::pair{360, 1080}, std::pair{680, 1220}})
    EXPECT_LT(Luma(Pixel(shot, x, y)), 0.6f * Luma(Pixel(home, x, y)) + 0.01f) << x << "," << y;
  // The panel is light in its middle; the two buttons sit on its lower part: grey on the left,
  // teal on the right.
  const engine::Color panel = Pixel(shot, 360, 600);
  EXPECT_GT(Luma(panel), 0.8f);
  const engine::Rect left = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[0].Get()));
  const engine::Rect right = engine::RectTransformUtility::ScreenRect(RectOf(d->buttons[1].Get()));
  // Samples 20 pixels in from the left edge at half height, away from the middle of the button. A
  // button at y 400 and 80 high is read 1280 - 440 = 840 from the top.
  auto centre = [&](engine::Rect r) {
    // Screen rectangles are lower-left based; the picture is read from the top.
    return Pixel(shot, static_cast<int>(r.x + 20), static_cast<int>(1280 - (r.y + r.height / 2)));
  };
  const engine::Color grey = centre(left);
  const engine::Color teal = centre(right);
  // The Cancel background has equal channels, so they may differ by no more than 0.05 in the
  // picture.
  EXPECT_NEAR(grey.r, grey.g, 0.05f);
  EXPECT_NEAR(grey.g, grey.b, 0.05f);
  // The Ok background is about 0.32 red, 0.77 green and 0.76 blue, so both margins of 0.2 leave
  // ample room.
  EXPECT_GT(teal.g, teal.r + 0.2f);
  EXPECT_GT(teal.b, teal.r + 0.2f);
}

}  // namespace
}  // namespace uikit
