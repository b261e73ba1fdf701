/*
 * Collects a frame's drawing commands. Each payload is stored in the vector of its kind, while a
 * small Item with its state, clip and index goes into items_. Sort reorders the Items alone, so
 * their indices into the payload vectors stay valid. Clear must run before a new frame is
 * collected, or the old items stay in the list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// With 90 degrees and scale (2, 1), the point (1, 0) is scaled to (2, 0), turned to (0, 2), then
// moved by position.
Affine2D Affine2D::TRS(Vec2 position, float rotationDegrees, Vec2 scale) {
  float r = rotationDegrees * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
}

void DrawList::Add(const DrawState& state, Kind kind, size_t index) {
  Item item;
  item.state = state;
  item.kind = kind;
  // The clip is fixed at submission as an index into clips_, so a later PopClip does not change
  // items already added.
  item.clip = clipStack_.empty() ? -1 : clipStack_.back();
  item.index = static_cast<uint32_t>(index);
  item.sequence = sequence_++;
  items_.push_back(item);
}

void DrawList::Quad(const DrawState& state, const QuadDraw& quad) {
  quads_.push_back(quad);
  Add(state, Kind::Quad, quads_.size() - 1);
}

void DrawList::Shape(const DrawState& state, ShapeDraw shape) {
  shapes_.push_back(std::move(shape));
  Add(state, Kind::Shape, shapes_.size() - 1);
}

void DrawList::Text(const DrawState& state, TextDraw text) {
  if (text.text.empty()) return;
  texts_.push_back(std::move(text));
  Add(state, Kind::Text, texts_.size() - 1);
}

MeshDraw& DrawList::NewMesh(const DrawState& state) {
  // Slots left from earlier frames are reused with their capacity. Growing meshes_ may move its
  // elements, which invalidates references handed out before.
  if (meshesUsed_ == meshes_.size()) meshes_.emplace_back();
  MeshDraw& m = meshes_[meshesUsed_];
  m.texture = nullptr;
  m.vertices.clear();
  m.indices.clear();
  Add(state, Kind::Mesh, meshesUsed_);
  ++meshesUsed_;
  return m;
}

void DrawList::Mesh(const DrawState& state, MeshDraw mesh) {
  MeshDraw& m = NewMesh(state);
  m.texture = mesh.texture;
  m.vertices = std::move(mesh.vertices);
  m.indices = std::move(mesh.indices);
}

void DrawList::PushClip(DrawSpace space, const Rect& rect) {
  Clip c;
  c.space = space;
  c.rect = rect;
  // Popped clips stay in clips_ because items refer to them. Push A, push B, pop, push C gives
  // indices 0, 1 and 2, with A as the parent of both B and C.
  c.parent = clipStack_.empty() ? -1 : clipStack_.back();
  clips_.push_back(c);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
  if (clipStack_.empty()) {
    Log::Warning("DrawList: PopClip without a matching PushClip");
    return;
  }
  clipStack_.pop_back();
}

void DrawList::Clear() {
  items_.clear();
  quads_.clear();
  shapes_.clear();
  texts_.clear();
  meshesUsed_ = 0;
  clips_.clear();
  clipStack_.clear();
  sequence_ = 0;
}

void DrawList::Sort() {
  std::sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) {
    const DrawState& a = x.state;
    const DrawState& b = y.state;
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.pass == RenderPass::World) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.depth != b.depth) return a.depth > b.depth;
    } else if (a.order != b.order) {
      return a.order < b.order;
    }
    // std::sort is not stable, so the unique sequence number is what keeps equal items in
    // submission order.
    return x.sequence < y.sequence;
  });
}

}  // namespace engine
