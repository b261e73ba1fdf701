/*
 * Recycles a few item views over a long list by keeping uiItemList in entry order, its front view
 * showing the entry at currentIndex. SetBeginUIItemData binds the whole window and places the
 * content; from then on each scroll event reaches OnScrolling, which shifts the window by at most
 * one entry and rebinds the one view that changes ends. The arithmetic holds together only if
 * itemsCount equals the number of views and maxCount the number of entries, both set before
 * scrolling starts.
 */
#include "framework/ui/UINBScrollView.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void UINBScrollViewItem::SetPosition(engine::Vec3 position) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
    rect->SetAnchoredPosition3D(position);
  } else {
    transform().SetLocalPosition(position);
  }
}

void UINBScrollView::Awake() {
  mScrollRect = GetComponent<engine::ScrollRect>();
  if (!mScrollRect) {
    engine::Log::Error("UINBScrollView: " + name() + " has no ScrollRect; the list stays still");
    return;
  }
  engine::Ref<UINBScrollView> self(this);
  // The listener holds a Ref and checks it on each event instead of capturing a bare this pointer.
  mScrollRect->onValueChanged().AddListener([self](engine::Vec2) {
    if (UINBScrollView* list = self.Get()) list->OnScrolling();
  });
  if (engine::RectTransform* content = Content()) {
    // ReSetContentHeight writes this width back, so Awake must have run before it is called.
    scrollRectWidth = content->sizeDelta().x;
    scrollRectHeight = content->sizeDelta().y;
  }
}

engine::RectTransform* UINBScrollView::Content() const {
  engine::ScrollRect* scroll = mScrollRect.Get();
  return scroll ? scroll->content() : nullptr;
}

void UINBScrollView::SetUIItemList(const std::vector<UINBScrollViewItem*>& list) {
  uiItemList.clear();
  for (UINBScrollViewItem* item : list) uiItemList.emplace_back(item);
}

void UINBScrollView::SetDataItemList(const std::vector<std::shared_ptr<DataNBItem>>& list) {
  dataItemList = list;
}

void UINBScrollView::ReSetContentHeight(int extraheigth) {
  // Needs maxCount first. With Top 20, Bottom 30, a gap of 110 and 20 entries the height is 50 +
  // 2200 = 2250; the last entry's spacing is included.
  if (engine::RectTransform* content = Content())
    content->SetSizeDelta({scrollRectWidth, Bottom + Top + scrollGap() * static_cast<float>(maxCount) +
                                                static_cast<float>(extraheigth)});
}

engine::Vec3 UINBScrollView::GetItemPosition(int id) const {
  const float g = scrollGap();
  // Positions come from the 1-based id alone. For alignment 1 with childHeight 100, Spacing 10 and
  // Top 20, id 3 lands at -(50 + 20 + 220) = -290.
  switch (chileAlignment) {
    case 0: return {0, childHeight * 0.5f + Bottom + g * static_cast<float>(id - 1), 0};
    case 1: return {0, -(childHeight * 0.5f + Top + g * static_cast<float>(id - 1)), 0};
    default: return {0, 0, 0};
  }
}

float UINBScrollView::GetPositionY() const {
  engine::RectTransform* content = Content();
  return content ? content->anchoredPosition().y : 0.0f;
}

void UINBScrollView::Bind(UINBScrollViewItem* view, DataNBItem* entry) {
  view->SetItemData(entry);
  // The entry was picked by its index but is placed by its id, so id must be that index plus one
  // or the view appears in another row.
  view->SetPosition(GetItemPosition(entry->id));
  view->ShowState();
}

void UINBScrollView::Sort(UINBScrollViewItem* view, bool toEnd) {
  if (sortingType != 0 && sortingType != 1) return;
  // Keeps sibling order in step with entry order: with sortingType 1 later entries draw over
  // earlier ones, with 0 the reverse. A view moved to the front of the window therefore goes to
  // the opposite sibling end.
  const bool last = (sortingType == 1) == toEnd;
  if (last) {
    view->transform().SetAsLastSibling();
  } else {
    view->transform().SetAsFirstSibling();
  }
}

void UINBScrollView::SetBeginUIItemData(int beginindex, float extraY) {
  const int n = static_cast<int>(dataItemList.size());
  const int m = static_cast<int>(uiItemList.size());
  // Slides the window back so that it ends on the last entry: 20 entries, 6 views and beginindex
  // 18 give 14. With fewer entries than views it starts at 0.
  int s = beginindex + m - 1 > n - 1 ? n - m : beginindex;
  if (s < 0) s = 0;
  for (int k = 0; k < m; ++k) {
    const int at = s + k;
    DataNBItem* entry = at < n ? dataItemList[static_cast<size_t>(at)].get() : nullptr;
    if (!entry) {
      engine::Log::Error("SetBeginUIItemData! out of index in dataItemList: " + std::to_string(at));
      break;
    }
    if (UINBScrollViewItem* view = uiItemList[static_cast<size_t>(k)].Get()) Bind(view, entry);
  }
  if (engine::RectTransform* content = Content()) {
    const float g = scrollGap();
    if (chileAlignment == 1) {
      content->SetAnchoredPosition3D({0, g * static_cast<float>(beginindex) + extraY, 0});
    } else if (chileAlignment == 0) {
      content->SetAnchoredPosition3D({0, -g * static_cast<float>(beginindex) + extraY, 0});
    }
  }
  // Setting both to the window's start leaves OnScrolling no pending shift.
  lastIndex = currentIndex = s;
  for (const engine::Ref<UINBScrollViewItem>& view : uiItemList)
    if (view) Sort(view.Get(), true);
}

void UINBScrollView::OnScrolling() {
  if (chileAlignment != 0 && chileAlignment != 1) return;
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (!scroll || !Content()) return;
  const float y = GetPositionY();
  const float v = scroll->velocity().y;
  const float h = childHeight;
  const float g = scrollGap();
  const float last = static_cast<float>(lastIndex);
  const int window = maxCount - itemsCount;
  // Moving towards later entries: content falling for bottom-up lists, rising for top-down ones.
  const bool forward = chileAlignment == 0 ? v < 0 : v >= 0;
  if (chileAlignment == 0) {
    if (forward) {
      if (y < -h - Bottom - bottomOffset - g * last && currentIndex < window) ++currentIndex;
    } else {
      if (y > -h - Bottom - bottomOffset - g * (last - 1) && currentIndex > 0) --currentIndex;
    }
  } else {
    // The window advances once its first entry has fully passed the top edge, and steps back when
    // the entry before it is about to reappear. With h 100, g 110, no Top or topOffset and
    // lastIndex 2, that is y > 320 and y < 210; the band between them stops a view flipping back
    // and forth.
    if (forward) {
      if (y > h + Top + topOffset + g * last && currentIndex < window) ++currentIndex;
    } else {
      if (y < h + Top + topOffset + g * (last - 1) && currentIndex > 0) --currentIndex;
    }
  }
  if (currentIndex == lastIndex) return;
  lastIndex = currentIndex;

  const int count = static_cast<int>(dataItemList.size());
  if (forward) {
    // The entry just past the old window: with itemsCount 6 and currentIndex now 3, index 8.
    const int at = itemsCount + currentIndex - 1;
    DataNBItem* entry = at >= 0 && at < count ? dataItemList[static_cast<size_t>(at)].get() : nullptr;
    UINBScrollViewItem* view = uiItemList.empty() ? nullptr : uiItemList.front().Get();
    if (!entry || !view) {
      engine::Log::Error("OnScrolling! is up! out of index in dataItemList");
      return;
    }
    Bind(view, entry);
    uiItemList.erase(uiItemList.begin());
    uiItemList.emplace_back(view);
    Sort(view, true);
  } else {
    const int at = currentIndex;
    DataNBItem* entry = at >= 0 && at < count ? dataItemList[static_cast<size_t>(at)].get() : nullptr;
    UINBScrollViewItem* view = uiItemList.empty() ? nullptr : uiItemList.back().Get();
    if (!entry || !view) {
      engine::Log::Error("OnScrolling! is down! out of index in dataItemList");
      return;
    }
    Bind(view, entry);
    uiItemList.pop_back();
    uiItemList.insert(uiItemList.begin(), engine::Ref<UINBScrollViewItem>(view));
    Sort(view, false);
  }
}
