// The paging scroll controllers: the direction lock of a drag, page snapping, the locate moves,
// automatic paging, pages, titles and toggles, and the culling of list items.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "framework/ui/NoDrawingRayCast.h"
#include "framework/ui/UIScrollRectController.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace uikit {
namespace {

// Drives the paging controllers through scripted drags, direct handler calls and their locate and
// automatic paging methods. Build lays out a viewport with a strip of pages, a column of Tile
// items, a title and a toggle, and wires them to a controller whose ScrollRect gets its drags from
// that controller. A sideways drag moves the strip and a vertical one moves the page, so tests
// read StripX and PageY to see which of them scrolled. Tile records each visibility update, which
// makes the culling passes countable, and Watch lists page changes over a stretch of game time.
class Tile : public UIItem {
  ENGINE_TYPE_NAME("Tile")
  bool shown = true;
  int updates = 0;
  void UpdateState(bool show) override {
    shown = show;
    ++updates;
  }
};

// Pages of 600x2000 in a 600x800 viewport at screen (60, 240); items 100 high, 20 apart.
class Paging : public UiKitTest {
 protected:
  template <class T = UIScrollRectController>
  T* Build(bool snapping = false, int items = 12) {
    canvas = MakeCanvas();
    engine::RectTransform* root = MakeFull("Pager", &canvas->transform());
    viewport = MakeBox("Viewport", root, 60, 240, 600, 800);
    viewport->gameObject()->AddComponent<NoDrawingRayCast>();
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    strip = MakeRect("Strip", viewport);
    // Anchored and pivoted at its top left corner, so showing page n puts the strip at x = -600 n.
    strip->SetAnchors({0, 1}, {0, 1});
    strip->SetPivot({0, 1});
    strip->SetSizeDelta({600, 800});
    page = MakeRect("Page", strip);
    page->SetAnchors({0, 1}, {0, 1});
    page->SetPivot({0, 1});
    page->SetSizeDelta({600, 2000});
    for (int i = 0; i < items; ++i) {
      engine::RectTransform* item = MakeRect("Item" + std::to_string(i), page);
      item->SetAnchors({0.5f, 1}, {0.5f, 1});
      item->SetSizeDelta({500, 100});
      // Centres lie at -50, -170, -290 and so on: half an item, then a pitch of 120. This has to
      // agree with the item height and spacing given to the controller below.
      item->SetAnchoredPosition({0, -(50.0f + 120.0f * static_cast<float>(i))});
      tiles.push_back(item->gameObject()->AddComponent<Tile>());
    }
    engine::RectTransform* row = MakeBox("Toggles", root, 210, 100, 300, 40);
    row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    engine::RectTransform* toggle = MakeRect("Toggle", row);
    toggle->SetSizeDelta({40, 40});
    toggle->gameObject()->AddComponent<engine::Image>();
    // Child 0 of a toggle is its lit mark; tests read the current page from whether that child is
    // active.
    MakeRect("On", toggle)->gameObject()->AddComponent<engine::Image>();
    engine::RectTransform* title = MakeBox("Title", root, 60, 1100, 600, 80);
    title->gameObject()->AddComponent<engine::Text>()->SetText("Skins");

    // The scroll rectangle sits outside the chain the drags travel up: it gets them from the
    // controller only.
    engine::RectTransform* scroller = MakeRect("Scroller", &canvas->transform());
    scroll = scroller->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(strip);
    // Starts out on the strip and sideways. A drag locked to the vertical axis switches both the
    // content and the axis.
    scroll->SetVertical(false);
    T* c = nullptr;
    {
      // The samples and sizes are assigned after AddComponent but inside the batch, so the
      // controller has them by the time the batch closes.
      engine::AwakeBatch batch;
      c = root->gameObject()->AddComponent<T>();
      c->mScrollRect = scroll;
      c->viewPort = viewport;
      c->horizontalScrollArea = strip;
      c->pageSample = page;
      c->titleSample = title->GetComponent<engine::Text>();
      c->togglesLayout = row->GetComponent<engine::HorizontalLayoutGroup>();
      c->toggleSample = toggle->gameObject();
      c->verticalScroll = true;
      c->horizontalScrollPage = snapping;
      c->verticalItemHeight = 100;
      c->verticalitemHeightSpacing = 20;
    }
    controller = c;
    return c;
  }
  // A drag through the pointer: down at the first point, one move per frame, up at the last.
  void Drag(const std::vector<engine::Vec2>& points) {
    std::vector<std::pair<int, std::string>> script;
    auto at = [](engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    script.push_back({0, "down " + at(points.front())});
    for (size_t i = 1; i < points.size(); ++i) script.push_back({static_cast<int>(i), "move " + at(points[i])});
    script.push_back({static_cast<int>(points.size()), "up " + at(points.back())});
    RunScript(script);
  }
  float StripX() const { return strip->anchoredPosition().x; }
  float PageY() const { return page->anchoredPosition().y; }
  // Frames for `seconds` of game time, noting every change of the current page.
  std::vector<int> Watch(float seconds) {
    std::vector<int> seen;
    int last = controller->currentPageIndex;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      if (controller->currentPageIndex != last) seen.push_back(last = controller->currentPageIndex);
    }
    return seen;
  }

  engine::Canvas* canvas = nullptr;
  engine::RectTransform* viewport = nullptr;
  engine::RectTransform* strip = nullptr;
  engine::RectTransform* page = nullptr;
  engine::ScrollRect* scroll = nullptr;
  UIScrollRectControllerBase* controller = nullptr;
  std::vector<Tile*> tiles;
};

TEST_F(Paging, ADragStartedSidewaysStaysSidewaysWhenItTurns) {
  Build()->SetMaxPageNum(3);
  // The first 30 pixels go straight left and fix the axis. The last leg is 10 across and 200 up,
  // yet must not move the page.
  Drag({{360, 600}, {330, 600}, {300, 603}, {280, 700}, {270, 900}});
  EXPECT_TRUE(controller->isReady);
  EXPECT_TRUE(scroll->horizontal());
  EXPECT_FALSE(scroll->vertical());
  EXPECT_EQ(scroll->content(), strip);
  EXPECT_LT(StripX(), -20);
  EXPECT_EQ(PageY(), 0) << "the vertical part of the drag is ignored";
}

TEST_F(Paging, AnExactlyDiagonalFirstMovementScrollsVertically) {
  Build()->SetMaxPageNum(3);
  // Between (360, 530) and (390, 560) the finger goes 30 each way, and the scroll still ends up on
  // the vertical axis.
  Drag({{360, 500}, {360, 530}, {390, 560}, {420, 700}});
  EXPECT_TRUE(scroll->vertical());
  EXPECT_FALSE(scroll->horizontal());
  EXPECT_EQ(scroll->content(), page);
  EXPECT_GT(PageY(), 50);
  EXPECT_EQ(StripX(), 0);
}

TEST_F(Paging, AnEventWithoutMovementNeitherLocksNorScrolls) {
  Build()->SetMaxPageNum(3);
  // The handlers are called directly with one unchanged position, so the drag begins with no
  // movement at all and there is no direction to choose from.
  engine::PointerEventData e;
  e.position = {300, 500};
  controller->OnBeginDrag(e);
  controller->OnDrag(e);
  EXPECT_FALSE(controller->isReady);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(scroll->content(), strip);
  // Ending the drag clears both stored positions even though it never locked, so nothing carries
  // over to the next one.
  controller->OnEndDrag(e);
  EXPECT_EQ(controller->beginDragPosition, (engine::Vec2{0, 0}));
  EXPECT_EQ(controller->currentDragPosition, (engine::Vec2{0, 0}));
}

TEST_F(Paging, ASidewaysDragSnapsToTheNeighbourPageInTenSteps) {
  Build(true)->SetMaxPageNum(3);
  Drag({{400, 600}, {370, 600}, {340, 602}, {300, 604}});
  EXPECT_EQ(controller->currentPageIndex, 1) << "set at once, before the move ends";
  const float start = StripX();
  // One frame's wait, then two steps a frame: the strip is half way after three more frames.
  Frames(1);
  EXPECT_GT(StripX(), -600);
  // Together with the frame of waiting, five frames of two steps make up the ten steps to -600.
  Frames(5);
  EXPECT_NEAR(StripX(), -600, 0.01f);
  EXPECT_LT(start, 0);
  // The titles and toggles follow the page in the frame after the last step.
  EXPECT_TRUE(controller->titles[1]->gameObject()->activeSelf());
  EXPECT_FALSE(controller->titles[0]->gameObject()->activeSelf());
  EXPECT_TRUE(controller->toggles[1]->transform().GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(controller->toggles[0]->transform().GetChild(0)->gameObject()->activeSelf());

  struct Case {
    const char* name;
    int fromPage;
    float dx;
    int page;
  };
  for (Case c : {Case{"right from the middle", 1, +60, 0}, Case{"right from the first", 0, +60, 0},
                 Case{"left from the last", 2, -60, 2}, Case{"straight up", 1, 0, 1}}) {
    SCOPED_TRACE(c.name);
    // Puts the strip on the starting page without animation, so each case begins from rest.
    controller->LocateTargetHorizontalItem(c.fromPage, 0, false, false);
    Frames(2);
    // For a dx of 60 the finger passes 360, 380, 400 and 420 and climbs 2 pixels, so sideways
    // clearly wins. A tenth of the page width is enough to turn the page, and at either end the
    // index stays where it is.
    Drag({{360, 300}, {360 + c.dx / 3, 300}, {360 + 2 * c.dx / 3, 301}, {360 + c.dx, 302}});
    if (c.dx == 0) {
      // A vertical drag does not snap.
      Drag({{360, 300}, {360, 330}, {360, 360}});
    }
    Frames(30);
    EXPECT_EQ(controller->currentPageIndex, c.page);
    EXPECT_NEAR(StripX(), -600.0f * static_cast<float>(c.page), 0.5f);
  }
}

TEST_F(Paging, LocateMovesAcrossPagesKeepingTheAskedOnesBefore) {
  struct Case {
    int index, pre;
    float x;
    int page;
  };
  // The index is first held to 0 to 4, then the strip stops pre pages short of it: 3 with 1 before
  // gives (3 - 1) x 600 = 1200. A negative pre counts as 0. currentPageIndex is the asked page,
  // not the leftmost one shown.
  const Case cases[] = {{3, 1, -1200, 3}, {-5, 0, 0, 0}, {9, 0, -2400, 4}, {2, -1, -1200, 2}, {4, 2, -1200, 4}};
  Build()->SetMaxPageNum(5);
  ASSERT_EQ(strip->sizeDelta().x, 3000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    controller->LocateTargetHorizontalItem(c.index, c.pre, false, false);
    EXPECT_EQ(StripX(), c.x);
    EXPECT_EQ(controller->currentPageIndex, c.page);
  }
}

TEST_F(Paging, LocateScrollsThePageToAnItemAndCullsAtOnce) {
  struct Case {
    int index, pre;
    float pageHeight, y;
  };
  // The offset is (index - pre) x 120, so 7 and 2 give 600. It is not allowed below 0, and then
  // not above page height minus 800: a page of 1300 stops at 500. That upper limit has the last
  // word, so a page of 500 ends at -300.
  const Case cases[] = {{7, 2, 2000, 600}, {7, 2, 1300, 500}, {1, 5, 2000, 0}, {-3, 2, 2000, 0}, {4, 0, 500, -300}};
  Build();
  controller->SetMaxPageNum(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    page->SetSizeDelta({600, c.pageHeight});
    controller->LocateTargetVerticalItem(c.index, c.pre, false, false);
    EXPECT_EQ(PageY(), c.y);
  }
  // At y 600 items 0 to 4 have scrolled above the view; 5 on are in or below it.
  page->SetSizeDelta({600, 2000});
  controller->LocateTargetVerticalItem(7, 2, false, false);
  // Item 4 is centred at -530, which is 70 once the page has moved by 600, above the limit of 50.
  // Item 5 comes out at -50 and is shown.
  EXPECT_FALSE(tiles[4]->shown);
  EXPECT_TRUE(tiles[5]->shown);
  EXPECT_TRUE(tiles[11]->shown);
  EXPECT_EQ(scroll->content(), page);
}

TEST_F(Paging, CullingBoundsAreStrict) {
  Build(false, 4);
  controller->SetMaxPageNum(1);
  // Visible between -(50 + 800 + 20) and 50, both ends excluded.
  const float ys[] = {50, 49.5f, -870, -869.5f};
  const bool shown[] = {false, true, false, true};
  for (int i = 0; i < 4; ++i) static_cast<engine::RectTransform*>(&tiles[i]->transform())->SetAnchoredPosition({0, ys[i]});
  MakeRect("NotAnItem", page);  // children without the item component are skipped
  controller->SetVerticalItemsVisible({});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tiles[i]->shown, shown[i]) << ys[i];
  // Counted since the item was made, so setting the page count must not have run a culling pass of
  // its own.
  EXPECT_EQ(tiles[0]->updates, 1);
}

TEST_F(Paging, AnimatedVerticalMoveCullsAfterEveryStep) {
  Build();
  controller->SetMaxPageNum(1);
  controller->LocateTargetVerticalItem(7, 2, true, false);
  // The animated form moves nothing during the call itself; the steps come with the frames that
  // follow.
  EXPECT_EQ(PageY(), 0);
  Frames(6);
  EXPECT_NEAR(PageY(), 600, 0.01f);
  // At least one pass for each of the ten steps. A single cull at the end would leave the count
  // far lower.
  EXPECT_GE(tiles[0]->updates, 10);
  EXPECT_FALSE(tiles[0]->shown);
}

TEST_F(Paging, AutomaticPagingGoesBackAndForthOnePagePerInterval) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::MainLoop::ResetWorld();
    // The old tiles went with the world, and Build appends to this vector, so it must be emptied
    // before building again.
    tiles.clear();
    engine::Time::SetTimeScale(scale);
    Build()->SetMaxPageNum(3);
    controller->StartAutoScroll(0.5f);
    // Started twice: still one loop.
    controller->StartAutoScroll(0.5f);
    // 3.1 seconds hold six intervals of 0.5. Paging turns round at either end instead of jumping
    // back to the first page, and a second loop would show up as extra changes.
    EXPECT_EQ(Watch(3.1f), (std::vector<int>{1, 2, 1, 0, 1, 2}));
    // Every step is the long move of 25 steps, which goes on after the loop is stopped.
    controller->StopAutoScroll();
    Frames(20);
    EXPECT_NEAR(StripX(), -1200, 0.01f);
  }
  // The time scale is global and would otherwise carry over into later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(Paging, WithOnePagePagingStaysOnIt) {
  Build()->SetMaxPageNum(1);
  controller->StartAutoScroll(0.2f);
  // Two seconds span about ten intervals, enough for an index that left page 0 to be noticed.
  EXPECT_TRUE(Watch(2).empty());
  EXPECT_EQ(StripX(), 0);
}

TEST_F(Paging, AZeroIntervalStillStepsOncePerFrameAtMost) {
  Build()->SetMaxPageNum(3);
  controller->StartAutoScroll(0);
  Frames(1);
  EXPECT_EQ(controller->currentPageIndex, 1);
  Frames(1);
  EXPECT_EQ(controller->currentPageIndex, 2);
}

TEST_F(Paging, ADragRestartsAutomaticPagingOnlyWhenItWasStarted) {
  Build(true)->SetMaxPageNum(3);
  Drag({{400, 600}, {370, 600}, {340, 602}, {300, 604}});
  // The drag had already set page 1 before Watch began, so any entry here would come from
  // automatic paging.
  EXPECT_EQ(Watch(4), std::vector<int>{}) << "never started: the snap is the only move";
  EXPECT_EQ(controller->currentPageIndex, 1);

  controller->StartAutoScroll(0.5f);
  Frames(10);
  // The drag stops the loop; its end starts it again from a full interval.
  Drag({{300, 600}, {330, 600}, {360, 602}, {400, 604}});
  EXPECT_EQ(controller->currentPageIndex, 0);
  // With the interval starting afresh when the drag ends, 1.1 seconds hold two steps, to pages 1
  // and 2.
  EXPECT_EQ(Watch(1.1f), (std::vector<int>{1, 2}));

  controller->StopAutoScroll();
  Drag({{400, 600}, {370, 600}, {340, 602}, {300, 604}});
  EXPECT_EQ(Watch(3), std::vector<int>{}) << "stopped: the drag does not start it again";
}

TEST_F(Paging, PagesTitlesAndTogglesAreBuiltAfterTheSamples) {
  struct Variant {
    const char* name;
    bool fixed;
  };
  for (Variant v : {Variant{"set sizes", false}, Variant{"actual rectangles", true}}) {
    SCOPED_TRACE(v.name);
    engine::MainLoop::ResetWorld();
    tiles.clear();
    if (v.fixed) {
      Build<UIScrollRectControllerFixed>();
    } else {
      Build<UIScrollRectController>();
    }
    std::vector<int> built;
    // Takes the place of the default page making. It copies anchors, pivot and size from the
    // sample, so the positions the controller sets mean the same for built pages as for the
    // sample.
    controller->pageBuilder = [&](engine::RectTransform* sample, engine::Transform* parent, int index) {
      built.push_back(index);
      engine::RectTransform* p = MakeRect("Page" + std::to_string(index), parent);
      p->SetAnchors(sample->anchorMin(), sample->anchorMax());
      p->SetPivot(sample->pivot());
      p->SetSizeDelta(sample->sizeDelta());
      return p;
    };
    controller->SetMaxPageNum(3);
    // The sample itself serves as page 0, so the builder is asked just for the others.
    EXPECT_EQ(built, (std::vector<int>{1, 2}));
    ASSERT_EQ(controller->GetPages().size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controller->GetPages()[i]->anchoredPosition(), (engine::Vec2{600.0f * i, 0}));
    // The plain controller widens the strip to 600 per page; the fixed one leaves it at the width
    // of one page.
    EXPECT_EQ(strip->sizeDelta().x, v.fixed ? 600 : 1800);
    ASSERT_EQ(controller->titles.size(), 3u);
    ASSERT_EQ(controller->toggles.size(), 3u);
    EXPECT_TRUE(controller->titles[0]->gameObject()->activeSelf());
    EXPECT_FALSE(controller->titles[2]->gameObject()->activeSelf());
    EXPECT_EQ(controller->titles[2]->text(), "Skins");
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(controller->toggles[i]->activeSelf());
      EXPECT_EQ(controller->toggles[i]->transform().GetChild(0)->gameObject()->activeSelf(), i == 0);
    }

    // Lowering the number hides the surplus page and toggle but keeps the objects: page 2 can
    // still be reached in GetPages.
    controller->SetPageNum(2);
    EXPECT_FALSE(controller->GetPages()[2]->gameObject()->activeSelf());
    EXPECT_FALSE(controller->toggles[2]->activeSelf());
    EXPECT_EQ(strip->sizeDelta().x, v.fixed ? 600 : 1200);

    engine::RectTransform* first = controller->GetPages()[0].Get();
    // The removed page is hidden and moved to the end of the list, not destroyed, and the page
    // after it slides into position 0.
    controller->RemovePage(first);
    EXPECT_EQ(controller->pageNum, 1);
    EXPECT_EQ(controller->GetPages().back().Get(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetPages()[0]->anchoredPosition(), (engine::Vec2{0, 0}));
  }
}

TEST_F(Paging, TheToggleRowIsCentredByItsPadding) {
  struct Case {
    float rowWidth, toggleWidth;
    int pages, padding;
  };
  // The padding is a whole number on both sides. From the second case to the third the row loses
  // 250 and the padding half of that, from 52 to -73, so it may go negative when the toggles are
  // wider than the row.
  const Case cases[] = {{301, 40, 1, 120}, {300, 40, 3, 52}, {50, 40, 3, -73}, {100.9f, 20, 2, 18}};
  Build()->SetMaxPageNum(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.padding);
    controller->togglesLayout->rectTransform()->SetSizeDelta({c.rowWidth, 40});
    static_cast<engine::RectTransform*>(&controller->toggleSample->transform())->SetSizeDelta({c.toggleWidth, 40});
    // Setting the page number is what works out the padding again, so both sizes have to be
    // changed before it.
    controller->SetPageNum(c.pages);
    EXPECT_EQ(controller->togglesLayout->padding().left, c.padding);
    EXPECT_EQ(controller->togglesLayout->padding().right, c.padding);
  }
}

TEST_F(Paging, TheViewportIsMeasuredBySetSizeOrByItsRectangle) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    engine::MainLoop::ResetWorld();
    tiles.clear();
    canvas = MakeCanvas();
    engine::RectTransform* root = MakeFull("Pager", &canvas->transform());
    engine::RectTransform* vp = MakeFull("Viewport", root);
    vp->SetSizeDelta({-120, -480});  // 600x800 on a 720x1280 screen, set size (-120, -480)
    UIScrollRectControllerBase* c = nullptr;
    {
      engine::AwakeBatch batch;
      if (fixed) {
        c = root->gameObject()->AddComponent<UIScrollRectControllerFixed>();
      } else {
        c = root->gameObject()->AddComponent<UIScrollRectVerticalController>();
      }
      c->viewPort = vp;
    }
    // The viewport is stretched over its parent, so its set size is the difference from the
    // screen: 720 - 120 = 600 wide and 1280 - 480 = 800 high. The plain controller keeps the raw
    // -120 and -480, the fixed one the resulting rectangle.
    EXPECT_EQ(c->viewPortX, fixed ? 600 : -120);
    EXPECT_EQ(c->viewPortY, fixed ? 800 : -480);
  }
}

}  // namespace
}  // namespace uikit
