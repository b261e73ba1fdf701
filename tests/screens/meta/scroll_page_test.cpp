// The pager of horizontally paged scroll views, driven by real drags through the event system.
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "screens/ScrollPage.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

// A 400x300 viewport at screen (100, 100) over a strip of 400-wide pages, one dot per page.
class ScrollPageTest : public UiTest {
 protected:
  void Build(int pageCount) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* view = MakeBox("View", &canvas->transform(), 100, 100, 400, 300);
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::RectMask2D>();
    content = MakeRect("Content", view, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {400.0f * pageCount, 0});
    for (int i = 0; i < pageCount; ++i) {
      engine::RectTransform* page = MakeBox("Page" + std::to_string(i), content, 400.0f * i, 0, 400, 300);
      page->gameObject()->AddComponent<engine::Image>();
      engine::SceneObject* dot = engine::SceneObject::Create("Dot" + std::to_string(i));
      dots.emplace_back(dot);
    }
    scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    pager = view->gameObject()->AddComponent<ScrollPage>();
    pager->rect = scroll;
    pager->ui_Toggle = dots;
    Frames(10);  // past the pager's start delay
  }
  // A finger drag from screen x0 to x1 across the viewport, then the view left to settle.
  void Drag(float x0, float x1) {
    const float y = 250;  // pointer space: origin at the lower left
    Down({x0, y});
    for (int i = 1; i <= 6; ++i) Move({x0 + (x1 - x0) * i / 6.0f, y});
    Up({x1, y});
    Frames(90);
  }
  float Position() const { return scroll->horizontalNormalizedPosition(); }
  int ShownDot() const {
    int shown = -1, count = 0;
    for (size_t i = 0; i < dots.size(); ++i)
      if (dots[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -1;
  }

  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollPage* pager = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> dots;
};

TEST_F(ScrollPageTest, DragsTurnOnePageAtATimeAndStopAtTheEnds) {
  Build(3);
  EXPECT_EQ(pager->pages, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(ShownDot(), 0);
  struct Step {
    float from, to;  // screen x of the finger
    int page;
  };
  // Finger left: the next page; right: the previous; a long drag still turns only one; no page
  // beyond either end.
  const Step steps[] = {{400, 340, 1}, {450, 150, 2}, {400, 300, 2}, {150, 450, 1}, {300, 400, 0}, {300, 400, 0}};
  for (const Step& s : steps) {
    Drag(s.from, s.to);
    EXPECT_EQ(pager->CurrentPage(), s.page) << s.from << "->" << s.to;
    EXPECT_NEAR(Position(), pager->pages[static_cast<size_t>(s.page)], 0.01f) << s.from << "->" << s.to;
    EXPECT_EQ(ShownDot(), s.page);
  }
}

TEST_F(ScrollPageTest, ADragShorterThanOneHundredthOfASpacingSnapsBack) {
  Build(3);
  pager->SetCurrentPage(1);
  Frames(90);
  // Half a pixel of 800 scrollable pixels is far below 1 % of the 0.5 spacing.
  scroll->SetHorizontalNormalizedPosition(0.5f + 0.5f / 800.0f);
  engine::PointerEventData none;
  pager->OnBeginDrag(none);
  pager->OnEndDrag(none);
  Frames(90);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_NEAR(Position(), 0.5f, 0.001f);
}

TEST_F(ScrollPageTest, OneActivePageNeverMoves) {
  Build(1);
  EXPECT_EQ(pager->pages, std::vector<float>{0.0f});
  Drag(450, 150);
  EXPECT_FLOAT_EQ(Position(), 0.0f);
  EXPECT_EQ(ShownDot(), 0);
}

TEST_F(ScrollPageTest, SetCurrentPageClampsAndHiddenPagesDropOut) {
  Build(3);
  struct Case {
    int index;
    float target;
  };
  for (const Case& c : {Case{2, 1.0f}, Case{9, 1.0f}, Case{-1, 0.0f}, Case{1, 0.5f}}) {
    pager->SetCurrentPage(c.index);
    EXPECT_FLOAT_EQ(pager->targethorizontal, c.target) << c.index;
  }
  // A page hidden: the two left are 0 and 1; the old target is no page now, so the first is taken.
  content->GetChild(2)->gameObject()->SetActive(false);
  Frames(90);
  EXPECT_EQ(pager->pages, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(ScrollPageTest, NothingMovesBeforeTheStartDelay) {
  engine::Canvas* canvas = MakeCanvas();
  engine::RectTransform* view = MakeBox("View", &canvas->transform(), 100, 100, 400, 300);
  content = MakeRect("Content", view, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {800, 0});
  MakeBox("A", content, 0, 0, 400, 300);
  MakeBox("B", content, 400, 0, 400, 300);
  scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetInertia(false);
  pager = view->gameObject()->AddComponent<ScrollPage>();
  pager->rect = scroll;
  Frames(1);
  scroll->SetHorizontalNormalizedPosition(0.6f);
  Frames(3);  // 0.05 s: inside the 0.1 s delay
  EXPECT_TRUE(pager->pages.empty());
  EXPECT_FLOAT_EQ(Position(), 0.6f);
  Frames(60);
  EXPECT_EQ(pager->pages, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_NEAR(Position(), 1.0f, 0.01f);
}

}  // namespace
