/*
 * Snaps a horizontal scroll view to whole pages and lights the dot of the current one. Drag events
 * and SetCurrentPage only choose a target position; Update eases the view towards it each frame
 * and rebuilds the page list when the number of active children changes.
 */
#include "screens/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

void ScrollPage::Start() { startime = engine::Time::unscaledTime(); }

int ScrollPage::ActivePages() const {
  engine::ScrollRect* scroll = rect.Get();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return 0;
  int n = 0;
  for (int i = 0; i < content->childCount(); ++i)
    if (engine::Transform* child = content->GetChild(i); child && child->gameObject()->activeSelf()) ++n;
  return n;
}

void ScrollPage::ListPageValueInit() {
  const int n = ActivePages();
  pages.clear();
  // A single page gets 0 here, as the formula below would divide by zero. Four pages give 0, 1/3,
  // 2/3 and 1.
  if (n == 1) pages.push_back(0);
  for (int i = 0; n > 1 && i < n; ++i) pages.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
}

int ScrollPage::CurrentPage() const {
  // Exact comparison works because the target is copied from this list. After a rebuild an old
  // target may match nothing, such as 0.5 among four pages, and page 0 is taken.
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == targethorizontal) return static_cast<int>(i);
  return pages.empty() ? -1 : 0;
}

void ScrollPage::PickTarget() {
  if (pages.empty()) return;
  int index = CurrentPage();
  targethorizontal = pages[static_cast<size_t>(index)];
  engine::ScrollRect* scroll = rect.Get();
  if (!scroll || pages.size() < 2) return;
  const float spacing = pages[1] - pages[0];
  const float moved = scroll->horizontalNormalizedPosition() - targethorizontal;
  if (std::abs(moved) < kTurnShare * spacing) return;
  // One drag turns one page at most, however far it went.
  index += moved > 0 ? 1 : -1;
  index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
  targethorizontal = pages[static_cast<size_t>(index)];
}

void ScrollPage::Update() {
  if (engine::Time::unscaledTime() - startime < delay) return;
  engine::ScrollRect* scroll = rect.Get();
  if (!scroll) return;
  const int n = ActivePages();
  if (n > 0 && static_cast<size_t>(n) != pages.size()) {
    ListPageValueInit();
    PickTarget();
  }
  float position = scroll->horizontalNormalizedPosition();
  if (!isDrag && !pages.empty())
    position += (targethorizontal - position) * std::clamp(engine::Time::unscaledDeltaTime() * smooting, 0.0f, 1.0f);
  scroll->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
  for (const auto& dot : ui_Toggle)
    if (dot) dot->SetActive(false);
  const int current = CurrentPage();
  if (current >= 0 && static_cast<size_t>(current) < ui_Toggle.size())
    if (engine::SceneObject* dot = ui_Toggle[static_cast<size_t>(current)].Get()) dot->SetActive(true);
}

void ScrollPage::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void ScrollPage::OnEndDrag(engine::PointerEventData&) {
  isDrag = false;
  PickTarget();
}

void ScrollPage::SetCurrentPage(int index) {
  ListPageValueInit();
  if (pages.empty()) return;
  // Negative values are caught before the cast, which would turn them into huge indexes and select
  // the last page.
  const size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), pages.size() - 1);
  targethorizontal = pages[i];
}
