/*
 * Sorts boxes into a uniform grid and answers which of them may meet a query box. Build lays the
 * box indices out cell by cell in one flat array, with a second array of offsets marking where
 * each cell begins. Later additions go to per-cell lists beside it and removals leave holes in it,
 * so the offsets hold until the next build. Listing, removal and lookup share one conversion from
 * box to cells, which keeps them in agreement.
 */
#include "engine/physics/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

void BoxGrid::Clear() {
  nx_ = ny_ = 0;
  start_.clear();
  items_.clear();
  extra_.clear();
  seen_.clear();
}

void BoxGrid::Build(const b2AABB* boxes, int count) {
  Clear();
  if (count <= 0) return;
  // Boxes that are not boxes (NaN: a free slot) are not listed.
  auto valid = [](const b2AABB& b) {
    return b.lowerBound.x <= b.upperBound.x && b.lowerBound.y <= b.upperBound.y;
  };
  b2Vec2 lo(0, 0), hi(0, 0);
  std::vector<float>& sizes = sizes_;
  sizes.clear();
  for (int i = 0; i < count; ++i) {
    if (!valid(boxes[i])) continue;
    lo = sizes.empty() ? boxes[i].lowerBound : b2Min(lo, boxes[i].lowerBound);
    hi = sizes.empty() ? boxes[i].upperBound : b2Max(hi, boxes[i].upperBound);
    b2Vec2 e = boxes[i].upperBound - boxes[i].lowerBound;
    sizes.push_back(std::max(e.x, e.y));
  }
  if (sizes.empty()) return;
  // A typical box then covers one to four cells; walls and floors cover a row of them.
  const size_t mid = sizes.size() / 2;
  // The median size sets the cell, so a few long walls do not stretch it: sizes 1, 1, 1, 1, 50
  // give 1. The lower limit of 1e-3 keeps point-sized boxes from causing a division by zero.
  std::nth_element(sizes.begin(), sizes.begin() + mid, sizes.end());
  float cell = std::max(sizes[mid], 1e-3f);
  const float w = std::max(hi.x - lo.x, 0.0f), h = std::max(hi.y - lo.y, 0.0f);
  // Reads cell by reference, so the loop below sees it grow: a 200 by 200 area needs 40000 cells
  // at size 1, 134 * 134 = 17956 at 1.5, and 89 * 89 = 7921 at 2.25, which is within the limit of
  // 16384.
  auto cellsAlong = [&](float extent) { return std::max(1, static_cast<int>(std::ceil(extent / cell))); };
  while (!(static_cast<double>(cellsAlong(w)) * cellsAlong(h) <= kMaxCells)) cell *= 1.5f;
  origin_ = lo;
  bounds_.lowerBound = lo;
  bounds_.upperBound = hi;
  inv_ = 1.0f / cell;
  nx_ = cellsAlong(w);
  ny_ = cellsAlong(h);

  // Counts go one slot further on so that the running sum turns them into offsets: cells holding
  // 2, 0 and 1 boxes give 0, 2, 0, 1 and then 0, 2, 2, 3.
  start_.assign(static_cast<size_t>(nx_) * ny_ + 1, 0);
  for (int i = 0; i < count; ++i) {
    int x0, y0, x1, y1;
    if (!valid(boxes[i]) || !CellRange(boxes[i], &x0, &y0, &x1, &y1)) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++start_[y * nx_ + x + 1];
  }
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  items_.resize(start_.back());
  std::vector<int>& fill = fill_;
  fill.assign(start_.begin(), start_.end() - 1);
  for (int i = 0; i < count; ++i) {
    int x0, y0, x1, y1;
    if (!valid(boxes[i]) || !CellRange(boxes[i], &x0, &y0, &x1, &y1)) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) items_[fill[y * nx_ + x]++] = i;
  }
  extra_.assign(static_cast<size_t>(nx_) * ny_, {});
  seen_.assign(count, 0);
  query_ = 0;
}

bool BoxGrid::Insert(int id, const b2AABB& box) {
  if (nx_ == 0 || id < 0) return false;
  if (!(box.lowerBound.x >= bounds_.lowerBound.x && box.lowerBound.y >= bounds_.lowerBound.y &&
        box.upperBound.x <= bounds_.upperBound.x && box.upperBound.y <= bounds_.upperBound.y))
    return false;
  int x0, y0, x1, y1;
  if (!CellRange(box, &x0, &y0, &x1, &y1)) return false;
  // Query indexes seen_ by id, so it must reach the new one.
  if (static_cast<size_t>(id) >= seen_.size()) seen_.resize(id + 1, 0);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) extra_[y * nx_ + x].push_back(id);
  return true;
}

// The box must be the one the id was listed with, or some cells may keep the id.
void BoxGrid::Remove(int id, const b2AABB& box) {
  int x0, y0, x1, y1;
  if (!CellRange(box, &x0, &y0, &x1, &y1)) return;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int c = y * nx_ + x;
      std::vector<int>& more = extra_[c];
      auto it = std::find(more.begin(), more.end(), id);
      if (it != more.end()) {
        *it = more.back();
        more.pop_back();
        continue;
      }
      // Built entries become -1 instead of being erased, which would shift the offsets of later
      // cells.
      for (int k = start_[c], end = start_[c + 1]; k < end; ++k)
        if (items_[k] == id) items_[k] = -1;
    }
  }
}

// With 4 cells of size 2 starting at 0, a box from 3 to 20 gives 1.5 and 10, so it covers cells 1
// to 3.
bool BoxGrid::CellRange(const b2AABB& box, int* x0, int* y0, int* x1, int* y1) const {
  if (nx_ == 0) return false;
  // Written so that NaN and huge boxes clamp instead of overflowing.
  float fx0 = (box.lowerBound.x - origin_.x) * inv_, fx1 = (box.upperBound.x - origin_.x) * inv_;
  float fy0 = (box.lowerBound.y - origin_.y) * inv_, fy1 = (box.upperBound.y - origin_.y) * inv_;
  // The far edge of the area belongs to its last cell (a box lying flat on it is listed there).
  if (!(fx1 >= 0) || !(fx0 <= nx_) || !(fy1 >= 0) || !(fy0 <= ny_)) return false;
  *x0 = fx0 <= 0 ? 0 : std::min(static_cast<int>(fx0), nx_ - 1);
  *y0 = fy0 <= 0 ? 0 : std::min(static_cast<int>(fy0), ny_ - 1);
  *x1 = fx1 >= nx_ ? nx_ - 1 : static_cast<int>(fx1);
  *y1 = fy1 >= ny_ ? ny_ - 1 : static_cast<int>(fy1);
  return true;
}

void BoxGrid::Query(const b2AABB& box, std::vector<int>* out) const {
  int x0, y0, x1, y1;
  if (!CellRange(box, &x0, &y0, &x1, &y1)) return;
  // Stamps save clearing seen_ for each query. When the counter wraps to 0, old stamps could match
  // again, so they are wiped once. Though const, a query writes here, so two must not run on one
  // grid at the same time.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int c = y * nx_ + x;
      for (int k = start_[c], end = start_[c + 1]; k < end; ++k) {
        int i = items_[k];
        if (i < 0 || seen_[i] == query_) continue;
        seen_[i] = query_;
        out->push_back(i);
      }
      for (int i : extra_[c]) {
        if (seen_[i] == query_) continue;
        seen_[i] = query_;
        out->push_back(i);
      }
    }
  }
}

}  // namespace engine::physics_detail
