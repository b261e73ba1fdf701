// The game's animated views and pop-ups: the show and close chains in scaled time, pop-ups
// stacking over the top view, close buttons, the jump of a pop-up's parent, the template factory.
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "tests/framework/ui/TestViews.h"

namespace uikit {
namespace {

// Seconds. At 60 frames per second this is 12 frames, so the 30-frame waits below outlast a
// pop-up's animation.
constexpr float kPopupAnim = 0.2f;

// Builds a child that slides from x = 0 to x = 100. With linear easing the x position is the
// progress in percent, which the tests read directly. Automatic play is off, so the slide moves
// only when a dialog starts it.
engine::TweenComponent* AddSlide(engine::Transform* parent, const std::string& name, float duration) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* tween = o->AddComponent<engine::TweenComponent>();
  tween->kind = engine::TweenComponent::Kind::LocalMove;
  tween->useFrom = true;
  tween->from = {0, 0, 0};
  tween->to = {100, 0, 0};
  tween->duration = duration;
  tween->ease = engine::Ease::Linear;
  tween->autoPlay = false;
  return tween;
}

// The pop-up's template: a sliding panel (after an empty entry) and a close button (before an
// empty entry); made inactive, as pop-up templates are.
engine::SceneObject* BuildAnimPopup() {
  engine::SceneObject* root = engine::SceneObject::Create<engine::RectTransform>("AnimPopup");
  auto* rect = static_cast<engine::RectTransform*>(&root->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({300, 300});
  // Size, position and scale all differ from what a created pop-up should have, so the test of
  // Create can tell that they were reset.
  rect->SetLocalPosition({5, 6, 0});
  rect->SetLocalScale({2, 2, 2});
  auto* popup = root->AddComponent<AnimPopup>();
  popup->anims = {nullptr, AddSlide(rect, "Panel", kPopupAnim)};
  engine::SceneObject* btn = engine::SceneObject::Create<engine::RectTransform>("BtnClose", rect);
  btn->AddComponent<engine::Image>();
  popup->mCloseBtn = {btn->AddComponent<UIButton>(), nullptr};
  root->SetActive(false);
  return root;
}
// Registered under the same name as the type name of AnimPopup, which is how Create finds the
// template from the class.
ENGINE_REGISTER_TEMPLATE("AnimPopup", BuildAnimPopup);

class Dialogs : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    canvas = MakeCanvas();
  }
  template <class T = AnimView>
  T* View(const std::string& name) {
    return MakeView<T>(name, &canvas->transform(), &journal);
  }
  // Creates the pop-up from its template without showing it. A null result is passed on for the
  // caller to check.
  AnimPopup* Popup(const std::string& tag) {
    AnimPopup* p = UIDialog::Create<AnimPopup>(&canvas->transform(), "");
    if (p) {
      p->journal = &journal;
      p->tag = tag;
    }
    return p;
  }
  // A view with three slides of 0.3 s.
  AnimView* ThreeSlides() {
    AnimView* v = View("V");
    for (int i = 0; i < 3; ++i) {
      engine::TweenComponent* t = AddSlide(&v->transform(), "Slide" + std::to_string(i), 0.3f);
      v->anims.emplace_back(t);
      // Kept in the same order as anims, so X(i) reads the position of animation i. These are
      // plain pointers, so the list must be cleared whenever the world is reset.
      slides.push_back(&t->transform());
    }
    return v;
  }
  float X(int i) const { return slides[static_cast<size_t>(i)]->localPosition().x; }
  // Frames until the journal has `what` (noted with any frame); how many ran, or -1.
  int FramesUntil(const std::string& what, int limit) {
    // Runs a frame before each look, so an entry that was already there is reported as found after
    // 1 frame. Matching up to the @ sign keeps a name from matching a longer one that begins the
    // same way.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      for (const std::string& e : journal.entries)
        if (e.rfind(what + "@", 0) == 0) return i;
    }
    return -1;
  }

  engine::Canvas* canvas = nullptr;
  Journal journal;
  std::vector<engine::Transform*> slides;
};

// Three slides of 0.3 s take 54 frames at scale 1 and 27 at scale 2; lastFrame allows three frames
// more.
struct ChainTiming {
  float timeScale;
  int firstFrame, lastFrame;  // when the after-show callback may run: 0.9 s of scaled time
};

TEST_F(Dialogs, ShowPlaysTheAnimationsOneAfterAnotherAndWaitsForTheLastInScaledTime) {
  for (ChainTiming c : {ChainTiming{1, 54, 57}, ChainTiming{2, 27, 30}}) {
    SCOPED_TRACE(c.timeScale);
    // Each pass starts from frame 0, which the @0 checks rely on. The reset removes the old
    // objects, so the canvas is made again and the slide pointers are dropped.
    engine::MainLoop::ResetWorld();
    canvas = MakeCanvas();
    journal.Clear();
    slides.clear();
    engine::Time::SetTimeScale(c.timeScale);
    AnimView* v = ThreeSlides();
    v->InitWidgets();
    v->beforeShowCallback = v->Noting("beforeShowCb");
    v->afterShowCallback = v->Noting("afterShowCb");
    v->Show(true);
    EXPECT_TRUE(journal.Has("V.beforeShowCb@0"));
    EXPECT_FALSE(journal.Has("V.afterShowCb@0"));

    // A quarter of the way: only the first slide moves.
    Frames(c.firstFrame / 6);
    // At scale 1 this is frame 9 of the first slide's 18; at scale 2 it is frame 4 of 9.
    EXPECT_GT(X(0), 0);
    EXPECT_LT(X(0), 100);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(X(2), 0);
    // Half way: the first is done, the second moves, the third waits.
    Frames(c.firstFrame / 2 - c.firstFrame / 6);
    // Frame 27 at scale 1 is 9 frames into the second slide; at scale 2, frame 13 is 4 frames into
    // it.
    EXPECT_EQ(X(0), 100);
    EXPECT_GT(X(1), 0);
    EXPECT_LT(X(1), 100);
    EXPECT_EQ(X(2), 0);

    // FramesUntil counts from the half-way point, so the frames already run are added. The sum is
    // also the absolute frame number, which the AfterShow check uses.
    const int ran = c.firstFrame / 2 + FramesUntil("V.afterShowCb", 200);
    EXPECT_GE(ran, c.firstFrame);
    EXPECT_LE(ran, c.lastFrame);
    EXPECT_EQ(X(2), 100);
    // AfterShow follows one frame after the callback.
    Frames(1);
    EXPECT_TRUE(journal.Has("V.AfterShow@" + std::to_string(ran + 1)));
  }
  // The time scale is global and would otherwise carry over into later tests.
  engine::Time::SetTimeScale(1);
}

// Closing mirrors showing: the last slide returns to 0 first, the others wait at 100, and the
// whole chain takes the same 54 to 57 frames. The view counts as shown until the chain has ended.
TEST_F(Dialogs, CloseWithAnimationsPlaysThemBackwardsFromTheLast) {
  AnimView* v = ThreeSlides();
  v->Show(true);
  ASSERT_GT(FramesUntil("V.AfterShow", 200), 0);
  v->afterCloseCallback = v->Noting("afterCloseCb");
  v->Close(true);
  EXPECT_TRUE(v->IsShow());
  Frames(9);
  EXPECT_EQ(X(0), 100);
  EXPECT_EQ(X(1), 100);
  EXPECT_LT(X(2), 100);
  const int ran = 9 + FramesUntil("V.afterCloseCb", 200);
  EXPECT_GE(ran, 54);
  EXPECT_LE(ran, 57);
  EXPECT_EQ(X(0), 0);
  EXPECT_FALSE(v->IsShow());
}

// With no animation to wait for, both callbacks run inside Show and Close, before a single frame
// passes.
TEST_F(Dialogs, WithoutAnimationsOrWithEmptyEntriesEverythingHappensAtOnce) {
  struct Case {
    const char* name;
    bool playAnim;
    int entries;  // slides; -1 for three empty entries
  };
  for (Case c : {Case{"show(false) with slides", false, 3}, Case{"no entries", true, 0},
                 Case{"only empty entries", true, -1}}) {
    SCOPED_TRACE(c.name);
    engine::MainLoop::ResetWorld();
    canvas = MakeCanvas();
    journal.Clear();
    slides.clear();
    AnimView* v = c.entries > 0 ? ThreeSlides() : View("V");
    if (c.entries < 0) v->anims = {nullptr, nullptr, nullptr};
    v->afterShowCallback = v->Noting("afterShowCb");
    v->afterCloseCallback = v->Noting("afterCloseCb");
    v->Show(c.playAnim);
    EXPECT_TRUE(journal.Has("V.afterShowCb@0"));
    v->Close(c.playAnim);
    EXPECT_TRUE(journal.Has("V.afterCloseCb@0"));
    EXPECT_FALSE(v->IsShow());
    // Half a second is longer than one 0.3 s slide, so a slide started by mistake would have moved
    // by now.
    Frames(30);
    for (size_t i = 0; i < slides.size(); ++i) EXPECT_EQ(X(static_cast<int>(i)), 0) << "no slide played";
  }
}

TEST_F(Dialogs, CreateMakesThePopupFromTheTemplateNamedAfterItsClass) {
  AnimPopup* p = Popup("P");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name(), "AnimPopup");
  EXPECT_EQ(p->transform().parent(), &canvas->transform());
  auto* rect = static_cast<engine::RectTransform*>(&p->transform());
  EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rect->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(rect->localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(p->IsShow()) << "nothing is shown; inactive as its template";
  // An unknown template name gives null, not an empty pop-up.
  EXPECT_EQ(UIDialog::Create<AnimPopup>(&canvas->transform(), "NoSuchTemplate"), nullptr);
}

TEST_F(Dialogs, APopupRegistersOnTheTopViewAndHandsTheTopBackWhenItCloses) {
  AnimView* game = View("Game");
  game->Show(false);
  AnimPopup* p = Popup("P");
  // The Ref turns empty when the object is destroyed, whereas p would keep the old address. Tests
  // that outlive a pop-up check the Ref.
  engine::Ref<AnimPopup> cached(p);
  // Drawn over a sibling made after it.
  View("Later");
  p->Show(true);
  // Show moves the pop-up to the last place among its siblings, which puts it above the one
  // created after it.
  EXPECT_EQ(p->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);
  EXPECT_EQ(Top(), p);
  EXPECT_EQ(p->floatParentDialog.Get(), game);
  ASSERT_EQ(game->GetFloatSonDialog().size(), 1u);
  EXPECT_TRUE(Logged("CurrentTopDialog.Instance.mCurrentTopDialog = Game (AnimView)"));

  // By the time this callback runs, the top has been handed back and the pop-up has left its
  // parent's list, so an opener may show something new from here.
  p->afterCloseCallback = [&] {
    EXPECT_EQ(Top(), game);
    EXPECT_EQ(game->FloatSonCount(), 0);
    journal.Add("closed");
  };
  p->Close(true);
  EXPECT_TRUE(cached) << "closing plays its animation first";
  ASSERT_GT(FramesUntil("closed", 60), 0);
  EXPECT_FALSE(cached) << "destroyed once closed";
  EXPECT_EQ(Top(), game);
  EXPECT_TRUE(game->GetFloatSonDialog().empty());

  // The opener's empty reference makes it create a new one.
  // (The old address may be reused, so the new one is told apart by its tag.)
  if (!cached) cached = Popup("P2");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->tag, "P2");
}

// Each pop-up registers on whatever is on top when it shows, which gives the chain V, A, B. Only
// the end of the chain may react to the back key.
TEST_F(Dialogs, StackedPopupsCloseOneAtATimeAndHandTheTopDown) {
  AnimView* view = View("V");
  view->Show(false);
  AnimPopup* a = Popup("A");
  AnimPopup* b = Popup("B");
  engine::Ref<AnimPopup> ra(a), rb(b);
  a->Show(false);
  b->Show(false);
  EXPECT_EQ(b->floatParentDialog.Get(), a);
  EXPECT_EQ(a->floatParentDialog.Get(), view);

  PressBack();
  // B plays its close animation; presses meanwhile are ignored by B (latched) and by A (B is
  // still registered on it).
  PressBack();
  PressBack();
  ASSERT_TRUE(rb);
  EXPECT_EQ(b->closeCalls, 1);
  Frames(30);
  EXPECT_FALSE(rb);
  ASSERT_TRUE(ra);
  // None of the three presses reached A, not even those made while B was closing.
  EXPECT_EQ(a->closeCalls, 0);
  EXPECT_EQ(Top(), a);

  // Closing without animations destroys the pop-up before the call returns.
  a->Close(false);
  EXPECT_FALSE(ra);
  EXPECT_EQ(Top(), view);
  EXPECT_TRUE(view->IsShow());
}

TEST_F(Dialogs, ACloseButtonClosesWithTheAnimationsAndLatches) {
  AnimView* view = View("V");
  view->Show(false);
  AnimPopup* p = Popup("P");
  engine::Ref<AnimPopup> r(p);
  p->Show(false);
  p->afterCloseCallback = p->Noting("afterCloseCb");
  std::string error;
  ASSERT_TRUE(engine::RunnerHooks::ClickButton("Canvas/AnimPopup/BtnClose", error)) << error;
  // Pressed again while the close animation is running, with no frame in between.
  ASSERT_TRUE(engine::RunnerHooks::ClickButton("Canvas/AnimPopup/BtnClose", error)) << error;
  ASSERT_TRUE(r) << "the close animation plays first";
  EXPECT_EQ(p->closeCalls, 1) << "the second press is ignored";
  Frames(30);
  EXPECT_FALSE(r);
  int closes = 0;
  // Adds 1 for each matching entry, since a comparison result converts to 0 or 1.
  for (const std::string& e : journal.entries) closes += e.find("afterCloseCb") != std::string::npos;
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine::AudioLog::Count("btn_click"), 2) << "every click sounds";
}

TEST_F(Dialogs, ACloseButtonOutsideThePopupDoesNothingOnceThePopupIsGone) {
  AnimView* view = View("V");
  view->Show(false);
  engine::SceneObject* btnObject = engine::SceneObject::Create<engine::RectTransform>("OuterClose", &canvas->transform());
  btnObject->AddComponent<engine::Image>();
  auto* outer = btnObject->AddComponent<UIButton>();
  AnimPopup* p = nullptr;
  {
    engine::AwakeBatch batch;  // as a template would: the button is in place before the pop-up wakes
    p = engine::SceneObject::Create<engine::RectTransform>("Outer", &canvas->transform())->AddComponent<AnimPopup>();
    p->mCloseBtn = {outer};
  }
  engine::Ref<AnimPopup> r(p);
  p->Show(false);
  // The pop-up has no anims, so the press destroys it within this call while the button, a child
  // of the canvas, lives on.
  outer->Press();
  EXPECT_FALSE(r) << "no animations: closed at once";
  EXPECT_EQ(Top(), view);
  Frames(1);
  // The button still exists but its pop-up does not, so this press must neither touch the
  // destroyed object nor close the view below.
  outer->Press();
  EXPECT_EQ(Top(), view);
  EXPECT_TRUE(view->IsShow());
}

// A jump ends everything on the parent in a fixed order: the siblings go at once, the jumping
// pop-up plays its close animation, the parent then starts its own, and only after that does the
// map show. No afterCloseCallback runs along the way, since a jump is not an ordinary close.
TEST_F(Dialogs, AJumpingPopupClosesItsSiblingsAtOnceThenTheParentJumps) {
  AnimView* game = View("Game");
  game->anims.emplace_back(AddSlide(&game->transform(), "GameSlide", 0.2f));
  AnimView* map = View("Map");
  map->InitWidgets();
  game->Show(false);
  std::vector<AnimPopup*> popups;
  for (const char* tag : {"P1", "J", "P2"}) {
    // Without this, each pop-up would register on the one shown before it and form a chain instead
    // of three siblings.
    CurrentTopDialog::Instance()->mCurrentTopDialog = game;  // each registers on the game screen
    AnimPopup* p = Popup(tag);
    p->Show(false);
    p->afterCloseCallback = p->Noting("afterCloseCb");
    popups.push_back(p);
  }
  ASSERT_EQ(game->FloatSonCount(), 3);
  engine::Ref<AnimPopup> p1(popups[0]), jumper(popups[1]), p2(popups[2]);
  jumper->afterJumpToCallback = [&] {
    // Runs as soon as the game screen's jump has started: it is still closing.
    EXPECT_TRUE(game->IsShow());
    EXPECT_FALSE(map->IsShow());
    journal.Add("J.afterJumpCb");
  };
  journal.Clear();
  jumper->JumpTo(map);
  EXPECT_FALSE(p1);
  EXPECT_FALSE(p2);
  EXPECT_TRUE(jumper) << "the jumping pop-up plays its close animation";
  EXPECT_FALSE(journal.Has("P1.afterCloseCb@0"));
  EXPECT_FALSE(journal.Has("P2.afterCloseCb@0"));
  // Only the jumping pop-up itself is still registered.
  EXPECT_EQ(game->FloatSonCount(), 1);

  const int jumped = FramesUntil("J.afterJumpCb", 60);
  ASSERT_GT(jumped, 0);
  EXPECT_FALSE(jumper);
  EXPECT_EQ(game->FloatSonCount(), 0);
  // The game screen plays its own close animation, then the map shows and is the top.
  Frames(6);
  // Six frames are half of the 0.2 s slide, so the game screen is still closing; the 20 frames
  // after that take it past its end.
  EXPECT_TRUE(game->IsShow());
  EXPECT_FALSE(map->IsShow());
  Frames(20);
  EXPECT_FALSE(game->IsShow());
  EXPECT_TRUE(map->IsShow());
  EXPECT_EQ(Top(), map);
  for (const std::string& e : journal.entries) EXPECT_EQ(e.find("afterCloseCb"), std::string::npos) << e;
}

// Pop-ups stacked above the jumping one are closed through the whole chain, here K and the L on
// top of it, before JumpTo returns. The jumping pop-up itself goes later, after its animation.
TEST_F(Dialogs, AJumpClosesThePopupsOpenedOverTheJumpingPopup) {
  AnimView* game = View("Game");
  AnimView* map = View("Map");
  map->InitWidgets();
  game->Show(false);
  AnimPopup* jumper = Popup("J");
  jumper->Show(false);
  AnimPopup* over = Popup("K");  // opened from the jumping pop-up
  over->Show(false);
  AnimPopup* overOver = Popup("L");
  overOver->Show(false);
  ASSERT_EQ(overOver->floatParentDialog.Get(), over);
  ASSERT_EQ(over->floatParentDialog.Get(), jumper);
  engine::Ref<AnimPopup> k(over), l(overOver), j(jumper);
  jumper->JumpTo(map);
  EXPECT_FALSE(k);
  EXPECT_FALSE(l);
  Frames(60);
  EXPECT_FALSE(j);
  EXPECT_TRUE(map->IsShow());
  EXPECT_EQ(Top(), map);
  // Searches the whole world, so a pop-up that was detached but not destroyed would still be
  // found.
  EXPECT_TRUE(engine::FindObjectsOfType<AnimPopup>().empty()) << "no pop-up stays over the new view";
}

// The map is created but not shown, so there is no top view to register on. A jump goes through
// the parent, and without one the pop-up stays and the map remains hidden.
TEST_F(Dialogs, APopupWithNoViewOnTopRegistersNowhereAndItsJumpDoesNothing) {
  AnimView* map = View("Map");
  map->InitWidgets();
  AnimPopup* p = Popup("P");
  engine::Ref<AnimPopup> r(p);
  p->Show(false);
  EXPECT_FALSE(p->floatParentDialog);
  p->JumpTo(map);
  Frames(30);
  EXPECT_TRUE(r);
  EXPECT_FALSE(map->IsShow());
  // An ordinary close needs no parent and still destroys the pop-up.
  p->Close(false);
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace uikit
