// The view base: show and close with their one-shot callbacks, child and parent navigation, the
// jump, the top-view record, the back key and the fit to the safe area.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tests/framework/ui/TestViews.h"

namespace uikit {
namespace {

class Views : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    canvas = MakeCanvas();
  }
  template <class T = PlainView>
  T* View(const std::string& name) {
    return MakeView<T>(name, &canvas->transform(), &journal);
  }
  std::string F(int offset) const { return "@" + std::to_string(startFrame + offset); }
  engine::Canvas* canvas = nullptr;
  Journal journal;
  int64_t startFrame = 0;
};

TEST_F(Views, ShowRunsBothCallbacksInsideTheCallAndTheHooksOneFrameLater) {
  PlainView* a = View("A");
  a->InitWidgets();
  ASSERT_FALSE(a->IsShow());
  a->beforeShowCallback = a->Noting("beforeShowCb");
  a->afterShowCallback = [&] {
    // The view is already active and the top while its callbacks run.
    EXPECT_TRUE(a->IsShow());
    EXPECT_EQ(Top(), a);
    a->Note("afterShowCb");
  };
  startFrame = engine::Time::frameCount();
  a->Show(true);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.beforeShowCb" + F(0), "A.afterShowCb" + F(0)}));
  Frames(1);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.beforeShowCb" + F(0), "A.afterShowCb" + F(0),
                                                       "A.BeforeShow" + F(1), "A.AfterShow" + F(1)}));
  // One-shot: a second show runs only the hooks.
  journal.Clear();
  a->Show(true);
  Frames(2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.BeforeShow" + F(2), "A.AfterShow" + F(2)}));
  EXPECT_FALSE(a->beforeShowCallback);
  EXPECT_FALSE(a->afterShowCallback);
}

TEST_F(Views, AViewClosedInTheFrameOfItsShowRunsNoHooks) {
  PlainView* a = View("A");
  a->Show(true);
  a->Close(true);
  Frames(3);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.AfterClose@0"}));
  EXPECT_FALSE(a->IsShow());
}

TEST_F(Views, ACallbackThatFillsItsOwnSlotLosesTheNewValue) {
  PlainView* a = View("A");
  int runs = 0;
  a->afterCloseCallback = [&] {
    ++runs;
    a->afterCloseCallback = [&] { runs += 100; };
  };
  a->Show(false);
  a->Close(false);
  a->Show(false);
  a->Close(false);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(a->afterCloseCallback);
}

TEST_F(Views, ClosingWithAChildShowsTheChildFirstAndTheParentComesBackAfterIt) {
  PlainView* a = View("A");
  PlainView* b = View("B");
  b->InitWidgets();
  a->Show(true);
  a->SetSonDialog(b);
  EXPECT_EQ(b->parentDialog.Get(), a);
  a->afterCloseCallback = [&] {
    // B is shown and on top before A's callback, and A is not hidden yet.
    EXPECT_TRUE(b->IsShow());
    EXPECT_EQ(Top(), b);
    EXPECT_TRUE(a->IsShow());
    a->Note("afterCloseCb");
  };
  journal.Clear();
  a->Close(true);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.afterCloseCb@0", "A.AfterClose@0"}));
  EXPECT_FALSE(a->IsShow());
  EXPECT_TRUE(b->IsShow());
  // A keeps its links while hidden.
  EXPECT_EQ(a->sonDialog.Get(), b);

  b->Close(true);
  EXPECT_TRUE(a->IsShow());
  EXPECT_FALSE(b->IsShow());
  EXPECT_EQ(Top(), a);
  EXPECT_FALSE(a->sonDialog) << "showing A again clears its child";
}

TEST_F(Views, ClosingWithoutLinksOnlyHidesAndLeavesTheRecordOnTheView) {
  PlainView* a = View("A");
  a->Show(true);
  a->Close(true);
  EXPECT_FALSE(a->IsShow());
  EXPECT_EQ(Top(), a);
}

TEST_F(Views, ADestroyedChildCountsAsNoLink) {
  PlainView* a = View("A");
  PlainView* b = View("B");
  PlainView* parent = View("P");
  parent->SetSonDialog(a);
  parent->InitWidgets();
  a->Show(true);
  a->SetSonDialog(b);
  engine::DestroyImmediate(b->gameObject());
  a->Close(true);
  // With the child gone the parent link is taken, as if no child had been set.
  EXPECT_TRUE(parent->IsShow());
  EXPECT_FALSE(a->IsShow());
}

TEST_F(Views, AJumpShowsTheTargetRunsTheJumpCallbackAndKeepsTheCloseCallback) {
  PlainView* a = View("A");
  PlainView* b = View("B");
  b->InitWidgets();
  a->Show(true);
  a->afterCloseCallback = a->Noting("afterCloseCb");
  a->afterJumpToCallback = [&] {
    EXPECT_TRUE(b->IsShow());
    EXPECT_EQ(Top(), b);
    a->Note("afterJumpCb");
  };
  journal.Clear();
  a->JumpTo(b);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.afterJumpCb@0", "A.AfterClose@0"}));
  EXPECT_FALSE(a->IsShow());
  EXPECT_TRUE(b->IsShow());
  // The jump neither links B back to A nor uses A's ordinary close callback.
  EXPECT_FALSE(b->parentDialog);
  ASSERT_TRUE(a->afterCloseCallback);
  journal.Clear();
  a->Show(false);
  a->Close(false);
  EXPECT_TRUE(journal.Has("A.afterCloseCb@0"));
}

// Pop-ups are created before or after the view: whichever of them runs its step first, one press
// closes only the pop-up on top.
class BackKey : public Views, public ::testing::WithParamInterface<bool> {};

TEST_P(BackKey, OnePressClosesExactlyTheTopPopupThenTheView) {
  const bool popupsFirst = GetParam();
  FloatPopup* p1 = nullptr;
  FloatPopup* p2 = nullptr;
  PlainView* view = nullptr;
  if (popupsFirst) {
    p1 = View<FloatPopup>("P1");
    p2 = View<FloatPopup>("P2");
    view = View("V");
  } else {
    view = View("V");
    p1 = View<FloatPopup>("P1");
    p2 = View<FloatPopup>("P2");
  }
  engine::Ref<FloatPopup> r1(p1), r2(p2);
  view->Show(true);
  p1->Show(true);
  p2->Show(true);
  ASSERT_EQ(p2->floatParentDialog.Get(), p1);
  ASSERT_EQ(p1->floatParentDialog.Get(), view);

  PressBack();
  EXPECT_FALSE(r2) << "the top pop-up closes";
  EXPECT_TRUE(r1) << "the pop-up below stays";
  EXPECT_TRUE(view->IsShow());
  EXPECT_EQ(Top(), p1);

  PressBack();
  EXPECT_FALSE(r1);
  EXPECT_TRUE(view->IsShow()) << "the view under the pop-up ignores the press that closed it";
  EXPECT_EQ(Top(), view);
  EXPECT_EQ(view->FloatSonCount(), 0);

  PressBack();
  EXPECT_FALSE(view->IsShow());
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, BackKey, ::testing::Bool());

// B was opened over A (a message dialog's button opening another), then A closed by code: the
// record went back to the view, yet B is the one drawn in front.
TEST_F(Views, APressGoesToThePopupInFrontWhenThePopupItWasOpenedOverClosedFirst) {
  PlainView* view = View("V");
  FloatPopup* a = View<FloatPopup>("A");
  FloatPopup* b = View<FloatPopup>("B");
  engine::Ref<FloatPopup> ra(a), rb(b);
  view->Show(true);
  a->Show(true);
  b->Show(true);
  a->Close(true);
  ASSERT_FALSE(ra);
  ASSERT_EQ(Top(), view);
  PressBack();
  EXPECT_FALSE(rb) << "the pop-up in front closes";
  EXPECT_TRUE(view->IsShow()) << "the screen under it stays";
  PressBack();
  EXPECT_FALSE(view->IsShow());
}

TEST_F(Views, WithoutAPressNothingCloses) {
  PlainView* view = View("V");
  view->Show(true);
  Frames(5);
  EXPECT_TRUE(view->IsShow());
}

TEST_F(Views, APressWhenTheRecordNamesAHiddenViewClosesTheViewInFront) {
  PlainView* hidden = View("H");
  PlainView* shown = View("S");
  shown->Show(true);
  hidden->Show(true);
  hidden->Close(true);  // no links: the record stays on the hidden view
  ASSERT_EQ(Top(), hidden);
  PressBack();
  EXPECT_FALSE(shown->IsShow());
}

struct SafeAreaCase {
  const char* name;
  engine::Rect safe;
  engine::Vec2 min, max;
};

TEST_F(Views, FitsToTheSafeAreaOnTheFirstShowOnly) {
  const SafeAreaCase cases[] = {
      {"whole screen", {0, 0, 720, 1280}, {0, 0}, {1, 1}},
      {"notch and home bar", {0, 64, 720, 1152}, {0, 0.05f}, {1, 0.95f}},
      {"side cut-outs", {36, 0, 648, 1280}, {0.05f, 0}, {0.95f, 1}},
  };
  for (const SafeAreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Platform::SetSafeArea(c.safe);
    PlainView* v = View(c.name);
    auto* rect = static_cast<engine::RectTransform*>(&v->transform());
    rect->SetSizeDelta({-10, -20});
    v->Show(true);
    EXPECT_TRUE(v->isAdaptive);
    EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5f);
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{-10, -20})) << "offsets are left as they are";
    // A later change of the safe area is not followed.
    engine::Platform::SetSafeArea({100, 100, 200, 200});
    v->Close(false);
    v->Show(false);
    EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5f);
  }
}

TEST_F(Views, PopupsDoNotFitThemselvesToTheSafeArea) {
  engine::Platform::SetSafeArea({0, 64, 720, 1152});
  FloatPopup* p = View<FloatPopup>("P");
  auto* rect = static_cast<engine::RectTransform*>(&p->transform());
  p->Show(true);
  EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
}

TEST_F(Views, SetBtnOnClickAddsTheActionOnlyWithAButton) {
  auto* o = engine::SceneObject::Create<engine::RectTransform>("Btn", &canvas->transform());
  o->AddComponent<engine::Image>();
  auto* btn = o->AddComponent<engine::Button>();
  int clicks = 0;
  QovView::SetBtnOnClick(nullptr, [&] { ++clicks; });
  QovView::SetBtnOnClick(btn, [&] { ++clicks; });
  EXPECT_EQ(btn->onClick().GetListenerCount(), 1);
  btn->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(lines.empty()) << "nothing is reported";
}

TEST_F(Views, SigningOutAPopupThatIsNotRegisteredChangesNothing) {
  PlainView* v = View("V");
  FloatPopup* p = View<FloatPopup>("P");
  FloatPopup* other = View<FloatPopup>("O");
  v->Show(true);
  p->Show(true);
  v->SignOutFloatSonDialog(other);
  v->SignOutFloatSonDialog(nullptr);
  ASSERT_EQ(v->GetFloatSonDialog().size(), 1u);
  EXPECT_EQ(v->GetFloatSonDialog()[0].Get(), p);
}

}  // namespace
}  // namespace uikit
