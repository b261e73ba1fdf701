#pragma once
// A uniform grid of cells over a set of boxes: which boxes may meet a query box, without a
// tree walk. The swept balls look up the static and kinematic shapes around their path here.
#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class BoxGrid {
 public:
  // Indexes boxes[0..count). Cells are about the size of a typical box, and never more than
  // kMaxCells in all.
  void Build(const b2AABB* boxes, int count);
  void Clear();

  // Lists one more box under id (ids stay below a few times the count built), or takes one
  // off again with the box it was listed under. Insert refuses a box reaching past the
  // area built over: the caller builds the grid anew then.
  bool Insert(int id, const b2AABB& box);
  void Remove(int id, const b2AABB& box);

  // Appends to out, once each, the indices of the boxes listed in the cells the query box
  // covers (a superset of the boxes that overlap it).
  void Query(const b2AABB& box, std::vector<int>* out) const;

  int cellCount() const { return nx_ * ny_; }

 private:
  static constexpr int kMaxCells = 1 << 14;

  bool CellRange(const b2AABB& box, int* x0, int* y0, int* x1, int* y1) const;

  b2Vec2 origin_{0, 0};
  float inv_ = 1;  // cells per unit
  int nx_ = 0, ny_ = 0;
  std::vector<int> start_;  // per cell, into items_; one more at the end
  std::vector<int> items_;               // -1: taken off since the build
  std::vector<std::vector<int>> extra_;  // per cell, boxes listed since the build
  b2AABB bounds_{};
  mutable std::vector<uint32_t> seen_;  // per box: the query that listed it last
  mutable uint32_t query_ = 0;
  std::vector<float> sizes_;  // scratch of Build
  std::vector<int> fill_;
};

}  // namespace engine::physics_detail
