// The recycling list: content size, entry positions, binding a window near the end, and the
// recycling of item views under a scripted drag.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UINBScrollView.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace uikit {
namespace {

// Exercises a recycling list in which a few item views serve a longer run of entries. Build
// assembles a canvas, a masked box, a scroll rect and the list, hands it views made from the
// registered template and entries numbered from 1, then sizes the content. Tests bind a window
// with SetBeginUIItemData and move it with Drag, which plays scripted pointer events frame by
// frame. StepChecked compares the window before and after a frame, and ExpectWindow ties each view
// to its entry and position. TestItem records the id it was last given, which is what those checks
// read.
class TestItem : public UINBScrollViewItem {
  ENGINE_TYPE_NAME("TestItem")
  int boundId = 0;
  int shows = 0;
  void SetItemData(DataNBItem* dataitem) override { boundId = dataitem->id; }
  void ShowState() override { ++shows; }
};

engine::SceneObject* BuildTestListItem() {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>("TestListItem");
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->SetSizeDelta({600, 100});
  // Deliberately not 1: the template test expects views at scale 1, which shows that the scale is
  // reset on the way into the list.
  r->SetLocalScale({3, 3, 3});
  o->AddComponent<engine::Image>();
  o->AddComponent<TestItem>();
  return o;
}
ENGINE_REGISTER_TEMPLATE("TestListItem", BuildTestListItem);

// A 600x600 list at screen (60, 200); entries 100 high, 10 apart, 20 above the first.
class List : public UiKitTest {
 protected:
  void Build(int alignment, int entries, int views, int maxCount) {
    canvas = MakeCanvas();
    engine::RectTransform* box = MakeBox("List", &canvas->transform(), 60, 200, 600, 600);
    box->gameObject()->AddComponent<engine::Image>();
    box->gameObject()->AddComponent<engine::RectMask2D>();
    content = MakeRect("Content", box);
    const bool top = alignment == 1;
    // Stretched across the box, so a width of 0 in sizeDelta means full width. Anchors and pivot
    // share the edge the entries start from, so the content grows down from the top for alignment
    // 1 and up from the bottom otherwise.
    content->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    content->SetPivot({0.5f, top ? 1.0f : 0.0f});
    content->SetSizeDelta({0, 0});
    // Has to be on the box before the list is added, because a list that finds no ScrollRect logs
    // that and stays inert.
    scroll = box->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    {
      engine::AwakeBatch batch;
      list = box->gameObject()->AddComponent<UINBScrollView>();
      list->chileAlignment = alignment;
      list->childHeight = 100;
      list->Spacing = 10;
      list->Top = 20;
      list->Bottom = 20;
      list->itemsCount = views;
    }
    std::vector<UINBScrollViewItem*> made;
    for (int i = 0; i < views; ++i) {
      TestItem* item = UINBScrollViewItem::Create<TestItem>(content, "TestListItem");
      auto* r = static_cast<engine::RectTransform*>(&item->transform());
      // The template is anchored to the top. GetItemPosition counts from the edge the list starts
      // at, so a bottom-up list needs its views anchored to the bottom.
      r->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
      made.push_back(item);
    }
    list->SetUIItemList(made);
    std::vector<std::shared_ptr<DataNBItem>> data;
    for (int id = 1; id <= entries; ++id) data.push_back(std::make_shared<DataNBItem>(id));
    list->SetDataItemList(data);
    // Set apart from the data, so a test can size the list for more entries than it supplies. The
    // height is worked out from this count, so it must be set before ReSetContentHeight.
    list->maxCount = maxCount;
    list->ReSetContentHeight(0);
  }
  TestItem* View(int i) const { return static_cast<TestItem*>(list->uiItemList[static_cast<size_t>(i)].Get()); }
  // Every view shows the entry of its place in the window, where that entry belongs.
  void ExpectWindow() const {
    for (int i = 0; i < static_cast<int>(list->uiItemList.size()); ++i) {
      TestItem* v = View(i);
      // currentIndex counts from 0 and ids from 1: with currentIndex 190, view 0 shows entry 191
      // and view 9 shows entry 200.
      const int id = list->currentIndex + i + 1;
      ASSERT_EQ(v->boundId, id) << "view " << i;
      auto* r = static_cast<engine::RectTransform*>(&v->transform());
      ASSERT_EQ(r->anchoredPosition3D(), list->GetItemPosition(id));
    }
    ASSERT_EQ(list->lastIndex, list->currentIndex);
  }
  // Drags the finger from (360, fromY) to (360, toY) in steps of `step` pixels, one per frame,
  // checking after every frame (unless told not to) that the window moved by at most one view.
  void Drag(float fromY, float toY, float step, bool checked = true) {
    std::vector<std::pair<int, std::string>> script;
    auto at = [](float y) { return "360 " + std::to_string(y); };
    script.push_back({0, "down " + at(fromY)});
    int frame = 1;
    const float dir = toY > fromY ? 1.0f : -1.0f;
    // Multiplying by dir lets one loop serve both directions. From 300 to 1000 in steps of 25 it
    // writes 28 moves, for frames 1 to 28, and the release falls on frame 29.
    for (float y = fromY + dir * step; dir * (toY - y) >= 0; y += dir * step) script.push_back({frame++, "move " + at(y)});
    script.push_back({frame, "up " + at(toY)});
    std::string text;
    // Script lines carry absolute frame numbers, so the offsets are counted from the next frame to
    // run.
    const int64_t next = engine::Time::frameCount() + 1;
    for (const auto& [offset, event] : script) text += std::to_string(next + offset) + " " + event + "\n";
    ASSERT_TRUE(engine::ScriptedInput::InstallText(text));
    // Runs offsets 0 to frame, the last being the release, and one frame more.
    for (int i = 0; i <= frame + 1; ++i) {
      if (checked) {
        StepChecked();
      } else {
        Frames(1);
      }
    }
  }
  void StepChecked() {
    const int before = list->currentIndex;
    // Both ends are noted before the frame, since afterwards a recycled view sits at the opposite
    // end of uiItemList.
    UINBScrollViewItem* front = list->uiItemList.front().Get();
    UINBScrollViewItem* back = list->uiItemList.back().Get();
    Frames(1);
    const int moved = list->currentIndex - before;
    ASSERT_LE(std::abs(moved), 1);
    if (moved == 1) {
      ASSERT_EQ(list->uiItemList.back().Get(), front) << "the front view went to the end";
    }
    if (moved == -1) {
      ASSERT_EQ(list->uiItemList.front().Get(), back) << "the last view went to the front";
    }
    ASSERT_GE(list->currentIndex, 0);
    // The last full window: 200 entries in 10 views can start no later than index 190.
    ASSERT_LE(list->currentIndex, list->maxCount - list->itemsCount);
    ExpectWindow();
    maxSeen = std::max(maxSeen, list->currentIndex);
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) StepChecked();
  }

  engine::Canvas* canvas = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  UINBScrollView* list = nullptr;
  int maxSeen = 0;
};

TEST_F(List, ContentHeightAndEntryPositions) {
  Build(1, 5, 3, 5);
  EXPECT_EQ(content->sizeDelta(), (engine::Vec2{0, 590}));  // 20 + 20 + 110 x 5
  list->ReSetContentHeight(145);
  EXPECT_EQ(content->sizeDelta().y, 735);
  // Top margin 20 plus half of the 100 high entry puts the first centre at 70; the next is 110
  // further on. Alignment 0 gives the same distances upwards.
  EXPECT_EQ(list->GetItemPosition(1), (engine::Vec3{0, -70, 0}));
  EXPECT_EQ(list->GetItemPosition(2), (engine::Vec3{0, -180, 0}));
  list->chileAlignment = 0;
  EXPECT_EQ(list->GetItemPosition(1), (engine::Vec3{0, 70, 0}));
  EXPECT_EQ(list->GetItemPosition(2), (engine::Vec3{0, 180, 0}));
  list->chileAlignment = 7;
  EXPECT_EQ(list->GetItemPosition(9), (engine::Vec3{0, 0, 0}));
}

TEST_F(List, ItemViewsComeFromTheirTemplateWithTheTemplatesSize) {
  Build(1, 5, 3, 5);
  auto* r = static_cast<engine::RectTransform*>(&View(0)->transform());
  EXPECT_EQ(r->sizeDelta(), (engine::Vec2{600, 100}));
  EXPECT_EQ(r->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(r->parent(), content);
  EXPECT_EQ(UINBScrollViewItem::Create<TestItem>(content, ""), nullptr) << "the name is required";
}

TEST_F(List, BindingNearTheEndKeepsAFullWindowWhileScrollingToTheAskedEntry) {
  Build(1, 200, 10, 200);
  list->SetBeginUIItemData(195, 0);
  // The window is held at 200 - 10 = 190 although 195 was asked for, while the content offset
  // below still follows the asked entry.
  EXPECT_EQ(list->currentIndex, 190);
  EXPECT_EQ(list->lastIndex, 190);
  ExpectWindow();
  EXPECT_EQ(View(0)->boundId, 191);
  EXPECT_EQ(View(9)->boundId, 200);
  EXPECT_EQ(content->anchoredPosition().y, 110 * 195);

  list->SetBeginUIItemData(3, 145);
  EXPECT_EQ(list->currentIndex, 3);
  EXPECT_EQ(content->anchoredPosition().y, 110 * 3 + 145);
  ExpectWindow();
  // Later views are drawn over earlier ones.
  for (int i = 1; i < 10; ++i) EXPECT_GT(View(i)->transform().GetSiblingIndex(), View(i - 1)->transform().GetSiblingIndex());
}

TEST_F(List, BindingWithTooFewEntriesLogsAndKeepsTheRestAsTheyWere) {
  Build(1, 4, 6, 4);
  list->SetBeginUIItemData(0, 0);
  EXPECT_TRUE(Logged("out of index in dataItemList"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(View(i)->boundId, i + 1);
  // Four entries cannot fill six views, so the fifth keeps its initial 0.
  EXPECT_EQ(View(4)->boundId, 0);
}

TEST_F(List, ADragDownTheListRecyclesOneViewPerEventAndBackAgain) {
  Build(1, 200, 10, 200);
  list->SetBeginUIItemData(0, 0);
  Frames(1);
  ExpectWindow();
  // The finger moves up 700 pixels, 25 a frame: the content follows, below one entry per frame.
  Drag(300, 1000, 25);
  const float y = content->anchoredPosition().y;
  EXPECT_GT(y, 650);
  // The window advances once the content has passed the top margin and a whole entry, 120, and
  // again every 110 after that. At y = 660 the thresholds 120, 230, 340, 450 and 560 are passed
  // but 670 is not, giving 5.
  int expected = 0;
  while (y > 120 + 110 * expected) ++expected;
  EXPECT_EQ(list->currentIndex, expected);
  EXPECT_GE(expected, 5);
  // Let the fling run out, then drag back to the top.
  Settle(240);
  // 1000 pixels down, further than the 700 up, to make up for what the first fling added.
  Drag(300, -700, 25);
  Settle(240);
  EXPECT_EQ(list->currentIndex, 0);
  ExpectWindow();
  EXPECT_GE(maxSeen, expected);
}

TEST_F(List, BottomUpListsRecycleWhenTheContentFalls) {
  Build(0, 200, 10, 200);
  list->SetBeginUIItemData(0, 0);
  Frames(1);
  Drag(800, 200, 25);
  EXPECT_GT(list->currentIndex, 0);
  ExpectWindow();
  Settle(240);
  Drag(200, 900, 25);
  Settle(240);
  EXPECT_EQ(list->currentIndex, 0);
}

TEST_F(List, TheWindowNeverStartsPastTheLastFullWindow) {
  Build(1, 14, 10, 14);
  list->SetBeginUIItemData(0, 0);
  Frames(1);
  Drag(300, 1200, 25);
  Settle(120);
  // The content is 20 + 20 + 110 x 14 = 1580 high in a 600 box, so it scrolls 980. By offset alone
  // that would mean index 8; the cap of 14 - 10 holds it at 4.
  EXPECT_EQ(maxSeen, 4);
}

TEST_F(List, AMissingEntryWhileScrollingLogsAndStops) {
  Build(1, 12, 10, 30);  // sized for 30 but given 12
  list->SetBeginUIItemData(0, 0);
  Frames(1);
  // Unchecked, because the window rule breaks here by design: starting at index 2 the views show
  // entries 3 to 12, and the next step would need a thirteenth.
  Drag(300, 1000, 25, false);
  EXPECT_TRUE(Logged("OnScrolling! is up! out of index in dataItemList"));
  for (int i = 0; i < 10; ++i) EXPECT_LE(View(i)->boundId, 12);
}

TEST_F(List, WithoutAScrollRectTheListStaysInert) {
  canvas = MakeCanvas();
  engine::RectTransform* box = MakeBox("Bare", &canvas->transform(), 0, 0, 100, 100);
  auto* bare = box->gameObject()->AddComponent<UINBScrollView>();
  EXPECT_TRUE(Logged("Bare has no ScrollRect"));
  bare->currentIndex = bare->lastIndex = 3;
  bare->OnScrolling();
  EXPECT_EQ(bare->currentIndex, 3) << "no scroll rect: scrolling moves nothing";
  bare->SetBeginUIItemData(5, 0);
  EXPECT_EQ(bare->currentIndex, 0) << "an empty list starts at its first entry, whatever was asked";
}

}  // namespace
}  // namespace uikit
