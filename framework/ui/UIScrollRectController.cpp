/*
 * Turns pointer drags, timed steps and direct calls into movement of a page strip or of the
 * current page. A drag's release and the automatic loop both go through
 * LocateTargetHorizontalItem, which sets currentPageIndex; vertical moves, culling, titles and
 * toggle marks all read that index. Awake measures the viewport and the page sample, so it has to
 * run before SetMaxPageNum lays pages out by those sizes. Moves run as sequences while the object
 * is active in the hierarchy, and each kind keeps a handle so that a new move or a drag can stop
 * the old one.
 */
#include "framework/ui/UIScrollRectController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace {

// Moves are counted in steps, two to a frame, so their duration follows the frame rate: after one
// frame of waiting, 10 steps take 5 frames and 25 take 13.
constexpr int kStepsShort = 10;
constexpr int kStepsLong = 25;

engine::RectTransform* RectOf(engine::SceneObject* o) {
  return o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
}

// A new object under parent with the sample's rectangle and picture.
engine::SceneObject* CopyShape(engine::SceneObject* sample, engine::Transform* parent, const std::string& name) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* rect = RectOf(o);
  if (engine::RectTransform* from = RectOf(sample)) {
    // Anchors and pivot go first because the size delta and anchored position are expressed
    // relative to them.
    rect->SetAnchors(from->anchorMin(), from->anchorMax());
    rect->SetPivot(from->pivot());
    rect->SetSizeDelta(from->sizeDelta());
    rect->SetAnchoredPosition(from->anchoredPosition());
    rect->SetLocalScale(from->localScale());
  }
  // Only the picture is carried over; children and other components of the sample are not, so
  // callers add what else they need.
  if (const auto* image = sample ? sample->GetComponent<engine::Image>() : nullptr) {
    auto* copy = o->AddComponent<engine::Image>();
    copy->SetSprite(image->sprite());
    copy->SetType(image->type());
    copy->SetColor(image->color());
    copy->SetRaycastTarget(image->raycastTarget());
  }
  return o;
}

std::string CopyName(const engine::SceneObject* sample, int index) {
  // The sample itself serves as entry 0, so copies count from 1: a sample named Page gives "Page
  // (1)", "Page (2)" and so on.
  return (sample ? sample->name() : std::string("Item")) + " (" + std::to_string(index) + ")";
}

}  // namespace

void UIScrollRectControllerBase::Awake() {
  if (engine::RectTransform* vp = viewPort.Get()) {
    // The class measures the viewport only here, and the scroll limits and culling use the stored
    // numbers, so a later resize has no effect on them by itself.
    const engine::Vec2 size = fixedSize_ ? vp->size() : vp->sizeDelta();
    viewPortX = size.x;
    viewPortY = size.y;
  }
  if (engine::RectTransform* sample = pageSample.Get()) {
    pageSampleX = sample->sizeDelta().x;
    pageSampleY = sample->sizeDelta().y;
  }
  // The flag is read once; turning it on after Awake does not connect culling to scroll events.
  if (verticalScroll) {
    if (engine::ScrollRect* scroll = mScrollRect.Get()) {
      engine::Ref<UIScrollRectControllerBase> self(this);
      scroll->onValueChanged().AddListener([self](engine::Vec2 v) {
        if (UIScrollRectControllerBase* c = self.Get()) c->SetVerticalItemsVisible(v);
      });
    }
  }
}

engine::RectTransform* UIScrollRectControllerBase::CurrentPage() const {
  if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(pages.size())) return nullptr;
  return pages[static_cast<size_t>(currentPageIndex)].Get();
}

void UIScrollRectControllerBase::MakeHorizontal() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // An early return skips SetContent too, which is fine here because the strip is the same for
  // every page.
  if (!scroll || (scroll->horizontal() && !scroll->vertical())) return;
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  scroll->SetContent(horizontalScrollArea.Get());
}

void UIScrollRectControllerBase::MakeVertical() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // The content is reassigned only when the axis changes. LocateTargetHorizontalItem switches to
  // horizontal before it changes the page, so the next vertical drag gets past this test and picks
  // up the new page.
  if (!scroll || (scroll->vertical() && !scroll->horizontal())) return;
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetContent(CurrentPage());
}

// --- drags -----------------------------------------------------------------------------------

void UIScrollRectControllerBase::OnBeginDrag(engine::PointerEventData& eventData) {
  // The scroll rectangle is not told about the drag yet; OnDrag does that once the axis is known.
  isReady = false;
  beginDragPosition = eventData.position;
  autoScrollSequence.Stop();
  // The finger takes the strip and the page from any move under way.
  horizontalMove_.Stop();
  verticalMove_.Stop();
}

void UIScrollRectControllerBase::OnDrag(engine::PointerEventData& eventData) {
  currentDragPosition = eventData.position;
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (!isReady) {
    const engine::Vec2 d = currentDragPosition - beginDragPosition;
    // Movement under about 0.00001 units says nothing about direction, so the event is dropped and
    // the axis stays open.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    // The larger component wins and a tie goes vertical: (4, 3) locks horizontal, (3, -3)
    // vertical.
    if (std::fabs(d.x) > std::fabs(d.y)) {
      MakeHorizontal();
    } else {
      MakeVertical();
    }
    isReady = true;
    if (scroll) {
      // Paging sets the rate to 0, so it is restored for each drag. The scroll rectangle's own
      // begin comes after the axis and content are chosen, so it starts on the right content.
      scroll->SetDecelerationRate(decelerationRate);
      scroll->OnBeginDrag(eventData);
    }
  }
  if (scroll) scroll->OnDrag(eventData);
}

void UIScrollRectControllerBase::OnEndDrag(engine::PointerEventData& eventData) {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // A drag that never really moved was never begun on the scroll rectangle, so it is not ended
  // there either.
  if (isReady && scroll) {
    scroll->OnEndDrag(eventData);
    if (scroll->horizontal() && horizontalScrollPage) {
      // Without this, leftover inertia would pull the strip while the snap is moving it.
      scroll->SetDecelerationRate(0);
      int page = currentPageIndex;
      // Only the sign of the total movement counts, not its length or speed: from x 300 to 220
      // goes to the next page, and an equal x snaps back to the current one. Stepping off either
      // end is clamped by the call below.
      if (currentDragPosition.x < beginDragPosition.x) {
        page = currentPageIndex + 1;
      } else if (currentDragPosition.x > beginDragPosition.x) {
        page = currentPageIndex - 1;
      }
      LocateTargetHorizontalItem(page, 0, true, false);
      // OnBeginDrag stopped the loop; starting it after the snap gives the new page a full
      // interval.
      RestartAutoScroll();
    }
  }
  beginDragPosition = currentDragPosition = {0, 0};
}

// --- moves -----------------------------------------------------------------------------------

float UIScrollRectControllerBase::StripWidth() const {
  const engine::RectTransform* strip = horizontalScrollArea.Get();
  if (!strip) return 0;
  return fixedSize_ ? strip->size().x : strip->sizeDelta().x;
}

void UIScrollRectControllerBase::LocateTargetHorizontalItem(int index, int preItemNum, bool playAnim, bool longer) {
  MakeHorizontal();
  // With no pages the upper bound is -1, so the second test brings the index back to 0.
  int p = index < 0 ? 0 : std::min(index, pageNum - 1);
  if (p < 0) p = 0;
  // preItemNum asks for that many pages to stay in view before the target, but no more than exist;
  // a negative value means none.
  const int m = preItemNum >= 0 ? std::min(p, preItemNum) : 0;
  // The second term stops the strip at its right end. With pages 400 wide, a strip of 2000 and a
  // viewport of 800, index 4 asks for 1600 but gets 1200, so the target is -1200.
  const float offset = std::min(pageSampleX * static_cast<float>(p - m), StripWidth() - viewPortX);
  const float target = -offset;
  if (engine::RectTransform* strip = horizontalScrollArea.Get()) {
    // Two moves running together would both write the strip's position.
    horizontalMove_.Stop();
    if (playAnim && gameObject()->activeInHierarchy()) {
      horizontalMove_ = StartSequence(HorizontalMove(strip->anchoredPosition().x, target, longer));
    } else {
      strip->SetAnchoredPosition({target, strip->anchoredPosition().y});
    }
  }
  // Set at once, before an animated move arrives, so a drag or automatic step during the move
  // counts from the new page.
  currentPageIndex = p;
}

engine::Sequence UIScrollRectControllerBase::HorizontalMove(float from, float to, bool longer) {
  co_await engine::WaitFrame();
  const int n = longer ? kStepsLong : kStepsShort;
  const float step = (to - from) / static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    // The strip is fetched again at each step because it may disappear while the sequence waits.
    // Positions are computed from the start rather than accumulated, so the last step lands on the
    // target.
    if (engine::RectTransform* strip = horizontalScrollArea.Get())
      strip->SetAnchoredPosition({from + step * static_cast<float>(i), strip->anchoredPosition().y});
    if (i % 2 == 0) co_await engine::WaitFrame();
  }
  // Reached only when the move runs to its end, so titles and marks change on arrival.
  UpdateTitlesAndToggles();
}

void UIScrollRectControllerBase::LocateTargetVerticalItem(int index, int preItemNum, bool playAnim, bool longer) {
  MakeVertical();
  const int k = std::max(index, 0);
  const int m = preItemNum >= 0 ? std::min(k, preItemNum) : 0;
  engine::RectTransform* page = CurrentPage();
  if (!page) return;
  // The index has no upper clamp of its own; the page's height limits it. With items of 100,
  // spacing 10, index 12 and preItemNum 2 the target is 1100, but a page of 1500 in a viewport of
  // 600 stops at 900.
  const float target = std::min((verticalItemHeight + verticalitemHeightSpacing) * static_cast<float>(k - m),
                                page->sizeDelta().y - viewPortY);
  verticalMove_.Stop();
  if (playAnim && gameObject()->activeInHierarchy()) {
    verticalMove_ = StartSequence(VerticalMove(page, page->anchoredPosition().y, target, longer));
  } else {
    page->SetAnchoredPosition({page->anchoredPosition().x, target});
    // Culls here directly, as no scroll event is relied on after a position is set from code.
    SetVerticalItemsVisible({});
  }
}

engine::Sequence UIScrollRectControllerBase::VerticalMove(engine::Ref<engine::RectTransform> page, float from, float to,
                                                          bool longer) {
  co_await engine::WaitFrame();
  const int n = longer ? kStepsLong : kStepsShort;
  const float step = (to - from) / static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    // The move holds on to the page it started with, so a change of currentPageIndex cannot
    // redirect it, and it ends if that page is gone.
    engine::RectTransform* p = page.Get();
    if (!p) co_return;
    p->SetAnchoredPosition({p->anchoredPosition().x, from + step * static_cast<float>(i)});
    SetVerticalItemsVisible({});
    if (i % 2 == 0) co_await engine::WaitFrame();
  }
}

// --- automatic paging ------------------------------------------------------------------------

void UIScrollRectControllerBase::StartAutoScroll(float time) {
  autoScrollTime = time;
  // Must be set before RestartAutoScroll, which does nothing while the flag is false.
  autoScroll = true;
  autoScrollOrder = true;
  RestartAutoScroll();
}

void UIScrollRectControllerBase::RestartAutoScroll() {
  // OnEndDrag calls this whether or not automatic paging is on.
  if (!autoScroll) return;
  // Never two loops at once.
  autoScrollSequence.Stop();
  if (gameObject()->activeInHierarchy()) autoScrollSequence = StartSequence(AutoScrollLoop());
}

void UIScrollRectControllerBase::StopAutoScroll() {
  // Clearing the flag as well as stopping the loop keeps the next drag's end from starting it
  // again.
  autoScroll = false;
  autoScrollSequence.Stop();
}

engine::Sequence UIScrollRectControllerBase::AutoScrollLoop() {
  for (;;) {
    // A zero interval still leaves a frame between steps.
    if (autoScrollTime > 0) {
      co_await engine::WaitSeconds(autoScrollTime);
    } else {
      co_await engine::WaitFrame();
    }
    // Pages go back and forth, turning at the ends: three pages from 0 give 1, 2, 1, 0, 1. With a
    // single page both directions clamp to 0 and it stays put.
    int step;
    if (autoScrollOrder) {
      if (currentPageIndex + 1 >= pageNum) {
        autoScrollOrder = false;
        step = -1;
      } else {
        step = 1;
      }
    } else {
      if (currentPageIndex - 1 < 0) {
        autoScrollOrder = true;
        step = 1;
      } else {
        step = -1;
      }
    }
    if (engine::ScrollRect* scroll = mScrollRect.Get()) scroll->SetDecelerationRate(0);
    // This only starts the move, so the next interval runs from the move's start, not its arrival.
    // A move still under way by then is stopped and the new one continues from where the strip is.
    LocateTargetHorizontalItem(currentPageIndex + step, 0, true, true);
  }
}

// --- pages, titles and toggles ---------------------------------------------------------------

void UIScrollRectControllerBase::ResizeStrip(int count) {
  if (fixedSize_) return;
  if (engine::RectTransform* strip = horizontalScrollArea.Get())
    strip->SetSizeDelta({pageSampleX * static_cast<float>(count), strip->sizeDelta().y});
}

void UIScrollRectControllerBase::PlacePages() {
  // The anchored y is also a page's vertical scroll position, so placing the pages returns each to
  // y 0.
  for (size_t i = 0; i < pages.size(); ++i) {
    if (engine::RectTransform* page = pages[i].Get())
      page->SetAnchoredPosition({pageSampleX * static_cast<float>(i), 0});
  }
}

void UIScrollRectControllerBase::SetMaxPageNum(int num) {
  pageNum = num;
  pages.clear();
  titles.clear();
  toggles.clear();
  engine::RectTransform* sample = pageSample.Get();
  if (sample) {
    // The sample is page 0 and is shown along with the copies. A builder that returns null leaves
    // no gap: the pages after it take lower indices.
    pages.emplace_back(sample);
    for (int i = 1; i < num; ++i) {
      engine::RectTransform* page =
          pageBuilder ? pageBuilder(sample, sample->parent(), i)
                      : RectOf(CopyShape(sample->gameObject(), sample->parent(), CopyName(sample->gameObject(), i)));
      if (page) pages.emplace_back(page);
    }
    PlacePages();
  }
  ResizeStrip(num);
  if (engine::Text* title = titleSample.Get()) {
    titles.emplace_back(title);
    for (int i = 1; i < num; ++i) {
      engine::Text* copy = nullptr;
      if (titleBuilder) {
        copy = titleBuilder(title, title->transform().parent(), i);
      } else {
        engine::SceneObject* o = CopyShape(title->gameObject(), title->transform().parent(),
                                           CopyName(title->gameObject(), i));
        // CopyShape covers only the rectangle and picture, so the text settings are copied one by
        // one.
        copy = o->AddComponent<engine::Text>();
        copy->SetText(title->text());
        copy->SetFontSize(title->fontSize());
        copy->SetFontStyle(title->fontStyle());
        copy->SetAlignment(title->alignment());
        copy->SetColor(title->color());
      }
      if (copy) titles.emplace_back(copy);
    }
  }
  if (engine::SceneObject* toggle = toggleSample.Get()) {
    toggles.emplace_back(toggle);
    for (int i = 1; i < num; ++i) {
      engine::SceneObject* copy = nullptr;
      if (toggleBuilder) {
        copy = toggleBuilder(toggle, toggle->transform().parent(), i);
      } else {
        copy = CopyShape(toggle, toggle->transform().parent(), CopyName(toggle, i));
        // The toggle's first child is the mark of the current page. UpdateTitlesAndToggles finds
        // it by that position, so a toggleBuilder has to put its mark first too.
        if (toggle->transform().childCount() > 0) {
          engine::SceneObject* mark = toggle->transform().GetChild(0)->gameObject();
          CopyShape(mark, &copy->transform(), mark->name());
        }
      }
      if (copy) toggles.emplace_back(copy);
    }
  }
  UpdateTogglesLayout(num);
  UpdateTitlesAndToggles();
}

void UIScrollRectControllerBase::SetPageNum(int num) {
  pageNum = num;
  // Shows or hides pages already built and creates none: with five built, 3 leaves indices 0 to 2
  // active.
  for (size_t i = 0; i < pages.size(); ++i) {
    if (engine::RectTransform* page = pages[i].Get()) page->gameObject()->SetActive(static_cast<int>(i) < num);
  }
  ResizeStrip(num);
  UpdateTogglesLayout(num);
  UpdateTitlesAndToggles();
}

void UIScrollRectControllerBase::RemovePage(engine::RectTransform* page) {
  auto it = std::find_if(pages.begin(), pages.end(),
                         [&](const engine::Ref<engine::RectTransform>& p) { return page && p.Get() == page; });
  if (it == pages.end()) {
    engine::Log::Warning("RemovePage: " + (page ? page->ToString() : std::string("none")) + " is not a page of " +
                         ToString());
    return;
  }
  page->gameObject()->SetActive(false);
  // The page is hidden and kept at the end of the list, not destroyed, so the used pages stay
  // contiguous at the front. Removing B from A, B, C gives A, C, B: C moves into B's place and the
  // lower count leaves B inactive.
  pages.erase(it);
  pages.emplace_back(page);
  PlacePages();
  SetPageNum(pageNum - 1);
  UpdateTitlesAndToggles();
}

void UIScrollRectControllerBase::UpdateTogglesLayout(int n) {
  engine::HorizontalLayoutGroup* row = togglesLayout.Get();
  engine::RectTransform* sample = RectOf(toggleSample.Get());
  if (!row || !sample) return;
  const float w = sample->sizeDelta().x;
  const float l = row->rectTransform() ? row->rectTransform()->sizeDelta().x : 0;
  // Counts 1.5 widths per toggle and 0.2 of a width per gap. With w 20, a row of 300 and 5 toggles
  // that is 300 - (150 + 16) = 134, so 67 on each side. An odd remainder loses one unit, and a row
  // too narrow for its toggles gives negative padding.
  const float space = l - (1.5f * w * static_cast<float>(n) + 0.2f * w * static_cast<float>(n - 1));
  const int pad = static_cast<int>(std::trunc(space)) / 2;
  engine::RectOffset padding = row->padding();
  padding.left = pad;
  padding.right = pad;
  row->SetPadding(padding);
}

void UIScrollRectControllerBase::UpdateTitlesAndToggles() {
  if (!titles.empty()) {
    for (const engine::Ref<engine::Text>& t : titles)
      if (t) t->gameObject()->SetActive(false);
    if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(titles.size())) {
      if (engine::Text* t = titles[static_cast<size_t>(currentPageIndex)].Get()) t->gameObject()->SetActive(true);
    }
  }
  auto mark = [](engine::SceneObject* toggle) -> engine::SceneObject* {
    engine::Transform* child = toggle->transform().childCount() > 0 ? toggle->transform().GetChild(0) : nullptr;
    return child ? child->gameObject() : nullptr;
  };
  // Everything is switched off first, so toggles beyond pageNum and the previous page's mark do
  // not linger.
  for (const engine::Ref<engine::SceneObject>& t : toggles) {
    if (!t) continue;
    t->SetActive(false);
    if (engine::SceneObject* m = mark(t.Get())) m->SetActive(false);
  }
  // Both bounds are needed, since there may be fewer toggles than pages, or none without a sample.
  for (int i = 0; i < pageNum && i < static_cast<int>(toggles.size()); ++i) {
    if (engine::SceneObject* t = toggles[static_cast<size_t>(i)].Get()) t->SetActive(true);
  }
  if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(toggles.size())) {
    if (engine::SceneObject* t = toggles[static_cast<size_t>(currentPageIndex)].Get()) {
      if (engine::SceneObject* m = mark(t)) m->SetActive(true);
    }
  }
}

// --- culling ---------------------------------------------------------------------------------

void UIScrollRectControllerBase::SetVerticalItemsVisible(engine::Vec2 /*value*/) {
  // Scroll events and vertical moves can ask again before the last pass has ended; only the newest
  // is kept.
  verticalItemVisibleSequence.Stop();
  if (gameObject()->activeInHierarchy()) {
    verticalItemVisibleSequence = StartSequence(CullingPass());
  } else {
    CullNow();
  }
}

engine::Sequence UIScrollRectControllerBase::CullingPass() {
  CullNow();
  co_await engine::WaitFrame();
}

void UIScrollRectControllerBase::CullNow() {
  engine::RectTransform* page = CurrentPage();
  if (!page) return;
  // Looks at the page's direct children only, so an item nested deeper is not culled.
  for (engine::Transform* child : page->Children()) {
    if (auto* item = dynamic_cast<engine::RectTransform*>(child)) ShowVerticalItem(item, page);
  }
}

void UIScrollRectControllerBase::ShowVerticalItem(engine::RectTransform* item, engine::RectTransform* parent) {
  if (!item || !parent) return;
  UIItem* state = item->GetComponent<UIItem>();
  if (!state) return;
  // Adding the page's offset turns the item's position in the page into one relative to the
  // viewport.
  const float y = item->anchoredPosition().y + parent->anchoredPosition().y;
  const float h = verticalItemHeight;
  // Treats y as the item's centre, with 0 at the viewport's top edge and downward negative. With h
  // 100, viewPortY 600 and spacing 10 the range is -660 to 50: an item at -290 is shown with the
  // page at 220 (y -70) and hidden at 400 (y 110).
  const bool visible = -(h * 0.5f + viewPortY + verticalitemHeightSpacing) < y && y < h * 0.5f;
  // Called on every pass even when nothing changed, so overrides should tolerate repeated equal
  // values.
  state->UpdateState(visible);
}
