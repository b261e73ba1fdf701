/*
 * Checks how a horizontal layout group places and sizes its children in a row 600 wide and 100
 * high. Child makes the rectangles, a rebuild or a frame lays them out, and InRow reads the result
 * relative to the row. Positions are stale until one of those rebuilds has run, so each change to
 * the group is followed by one before anything is compared.
 */
#include "ui_fixture.h"

#include <cmath>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Groups : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    row = MakeBox("Row", &canvas->transform(), 60, 100, 600, 100);
    group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  }
  // The centre anchors and zero position are just a start; the group moves the child when it lays
  // out the row.
  RectTransform* Child(const std::string& name, float w, float h) {
    return MakeRect(name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
  }
  // The child's rectangle relative to the row's lower-left corner.
  Rect InRow(RectTransform* c) {
    // Corners 0 and 2 are the lower-left and upper-right ones. InverseTransformPoint measures from
    // the row's pivot, so the result is relative to the lower-left corner just as long as the
    // pivot lies there.
    Vec3 k[4];
    c->GetWorldCorners(k);
    Vec3 lo = row->InverseTransformPoint(k[0]), hi = row->InverseTransformPoint(k[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  Canvas* canvas = nullptr;
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
};

TEST_F(Groups, ARowOfButtonsIsCentredWithItsSpacing) {
  RectTransform* a = Child("1", 150, 60);
  RectTransform* b = Child("2", 150, 60);
  group->SetSpacing(50);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 150 + 50 + 150 = 350 of 600: 125 free on each side; 20 above and below.
  EXPECT_EQ(InRow(a), (Rect{125, 20, 150, 60}));
  EXPECT_EQ(InRow(b), (Rect{325, 20, 150, 60}));
  // Three buttons closer together, an inactive one left out.
  RectTransform* c = Child("3", 150, 60);
  Child("hidden", 150, 60)->gameObject()->SetActive(false);
  group->SetSpacing(10);
  // No explicit rebuild this time: a frame of the main loop has to pick up the changes. Three
  // buttons take 3 * 150 + 2 * 10 = 470, leaving 65 on each side; counting the hidden one would
  // shift them.
  Frames(1);
  EXPECT_EQ(InRow(a).x, 65);
  EXPECT_EQ(InRow(b).x, 225);
  EXPECT_EQ(InRow(c).x, 385);
}

TEST_F(Groups, PaddingPlacesTheFirstChildFromTheLeadingEdges) {
  RectTransform* a = Child("a", 30, 30);
  RectTransform* b = Child("b", 30, 30);
  group->SetSpacing(6);
  // The third value is the top padding: 100 - 10 - 30 puts the children's lower edge at 60. The
  // second child starts at 99 + 30 + 6 = 135.
  group->SetPadding({99, 99, 10, 0});
  LayoutRebuilder::RebuildAll();
  EXPECT_EQ(InRow(a), (Rect{99, 60, 30, 30}));
  EXPECT_EQ(InRow(b), (Rect{135, 60, 30, 30}));
  group->SetChildAlignment(TextAnchor::LowerRight);
  LayoutRebuilder::RebuildAll();
  // 600 - 198 - 66 = 336 free, all before; the bottom of 100 - 10 inner height.
  EXPECT_EQ(InRow(a), (Rect{435, 0, 30, 30}));
  EXPECT_EQ(InRow(b), (Rect{471, 0, 30, 30}));
}

TEST_F(Groups, ControlledSizesShareTheFreeSpace) {
  RectTransform* a = Child("a", 10, 10);
  RectTransform* b = Child("b", 10, 10);
  auto* e = b->gameObject()->AddComponent<LayoutElement>();
  // Only b states a preferred width. a has none, so once the group controls widths it shrinks to 0
  // and b starts right after the spacing of 20.
  e->preferredWidth = 100;
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(true);
  group->SetSpacing(20);
  LayoutRebuilder::RebuildAll();
  EXPECT_EQ(InRow(a), (Rect{0, 0, 0, 100}));
  EXPECT_EQ(InRow(b), (Rect{20, 0, 100, 100}));
  group->SetChildForceExpandWidth(true);
  LayoutRebuilder::RebuildAll();
  // 600 - 20 - 100 = 480 spread equally.
  EXPECT_EQ(InRow(a), (Rect{0, 0, 240, 100}));
  // Each child gets 240 on top of its preferred width, so b is 100 + 240 = 340 wide and starts at
  // 240 + 20 = 260.
  EXPECT_EQ(InRow(b), (Rect{260, 0, 340, 100}));
  // Expansion must not leak into the preferred size, which stays 0 + 20 + 100.
  EXPECT_EQ(group->PreferredSize(0), 120);
}

TEST_F(Groups, AChildScaledToNothingKeepsEveryRectangleFinite) {
  RectTransform* a = Child("a", 10, 10);
  RectTransform* b = Child("b", 10, 10);
  a->SetLocalScale({0, 0, 1});  // about to pop in
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandWidth(true);
  group->SetChildForceExpandHeight(true);
  // With child scale taken into account, a size worked out by dividing by a's zero scale would be
  // infinite or not a number.
  group->SetChildScaleWidth(true);
  group->SetChildScaleHeight(true);
  LayoutRebuilder::RebuildAll();
  for (RectTransform* c : {a, b}) {
    SCOPED_TRACE(c->name());
    EXPECT_TRUE(std::isfinite(c->sizeDelta().x) && std::isfinite(c->sizeDelta().y));
    EXPECT_TRUE(std::isfinite(c->anchoredPosition().x) && std::isfinite(c->anchoredPosition().y));
  }
  // The sibling must still fill the row's height, unaffected by a's zero scale.
  EXPECT_EQ(InRow(b).height, 100);
}

TEST_F(Groups, AFitterSizesARowToItsChildren) {
  Child("a", 40, 20);
  Child("b", 60, 30);
  group->SetSpacing(5);
  group->SetPadding({7, 3, 2, 4});
  auto* fitter = row->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Frames(1);
  // Width is 7 + 3 of padding, 40 + 60 of children and 5 of spacing, 115 in all. Height is the
  // tallest child, 30, plus 2 + 4 of padding.
  EXPECT_EQ(row->size(), (Vec2{115, 36}));
}

}  // namespace
