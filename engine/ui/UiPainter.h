#pragma once
// What a graphic draws with: the frame's draw list, already set to the canvas being drawn.
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

class UiPainter {
 public:
  UiPainter(DrawList& list, const DrawState& state) : list_(list), state_(state) {}

  // The transform's local-to-world mapping as a 2D affine (the interface draws in world space).
  static Affine2D WorldAffine(const Transform& t);

  void Quad(const QuadDraw& q) { list_.Quad(state_, q); }
  void Shape(ShapeDraw s) { list_.Shape(state_, std::move(s)); }
  void Text(TextDraw t) { list_.Text(state_, std::move(t)); }
  MeshDraw& Mesh() { return list_.NewMesh(state_); }

  DrawList& list() { return list_; }
  const DrawState& state() const { return state_; }

 private:
  DrawList& list_;
  DrawState state_;
};

}  // namespace engine
