#pragma once
// What a frame draws: items submitted by the world's renderers and by the interface, sorted and
// then drawn by the renderer. Items are described in local units with a 2D transform into their
// space; the renderer does the conversion to pixels, so the same item draws the same on any
// screen size.
//
// Order: the world pass first, sorted by sorting layer, then order in layer, then depth (larger z
// is farther and draws first), then submission; the overlay pass on top of it, sorted by order,
// then submission. Interface canvases submit to the overlay pass in their drawing order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Texture;

// World: world units, seen through Camera::main(). Screen: pixels, (0, 0) at the lower-left
// corner, y up.
enum class DrawSpace : uint8_t { World, Screen };
enum class RenderPass : uint8_t { World, Overlay };

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  // this after o: (this * o).Apply(p) == this->Apply(o.Apply(p)).
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  // Translation, then rotation (degrees, counter-clockwise), then scale, applied to a point in
  // the reverse order: scale first.
  static Affine2D TRS(Vec2 position, float rotationDegrees, Vec2 scale);
  static constexpr Affine2D Translation(Vec2 p) { return {1, 0, 0, 1, p.x, p.y}; }
};

struct DrawState {
  RenderPass pass = RenderPass::World;
  DrawSpace space = DrawSpace::World;
  int layer = 0;     // sorting layer value (SortingLayers::Value)
  int order = 0;     // order in layer; for the overlay pass, the canvas order
  float depth = 0;   // z: farther draws first among equals
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1;
  int origin = 0;
  bool clockwise = true;
};

// A textured rectangle of `size` local units whose pivot (0..1 of the size) sits at the local
// origin. Without a sprite it is a plain rectangle of `color`.
struct QuadDraw {
  const Sprite* sprite = nullptr;
  Rect uvRect{0, 0, 1, 1};  // part of the sprite shown, 0..1 from its lower-left corner
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Affine2D transform;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  ImageFill fill;
  // Nine-slice with the sprite's border; borderScale is local units per sprite pixel.
  bool sliced = false;
  float borderScale = 1;
};

enum class ShapeKind : uint8_t { Rect, RoundedRect, Circle, Polygon };

// Rect / RoundedRect / Circle fill (or outline) the `size` box placed by pivot like a quad; a
// circle is the ellipse inside the box. Polygon uses `points` (local, convex when filled).
struct ShapeDraw {
  ShapeKind kind = ShapeKind::Rect;
  bool filled = true;
  float outlineWidth = 1;  // local units, drawn inside the edge
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  float cornerRadius = 0;  // local units
  int segments = 0;        // per full circle; 0 picks from the size on screen
  std::vector<Vec2> points;
  Affine2D transform;
  Color color = Color::White();
};

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Text laid out inside the `size` box (placed by pivot like a quad). fontSize is the em size in
// local units; glyphs are rasterised at the pixel size they get on screen.
struct TextDraw {
  std::string text;
  float fontSize = 1;
  bool bold = false;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  Affine2D transform;
  bool wrap = false;        // break lines at the box width
  float lineSpacing = 1;
  float outlineWidth = 0;   // local units; 0: no outline
  Color outlineColor = Color::Black();
};

struct MeshVertex {
  Vec2 position;  // in the item's space
  Color color = Color::White();
  Vec2 uv;        // 0..1, (0, 0) at the texture's lower-left corner
};

// Ready triangles, for lines and particles. Null texture: untextured.
struct MeshDraw {
  const Texture* texture = nullptr;
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // triangles; empty: vertices taken three at a time
};

class DrawList {
 public:
  enum class Kind : uint8_t { Quad, Shape, Text, Mesh };
  struct Item {
    DrawState state;
    Kind kind = Kind::Quad;
    int clip = -1;      // index into clips(), -1: none
    uint32_t index = 0;  // into the vector of its kind
    uint32_t sequence = 0;
  };
  struct Clip {
    DrawSpace space = DrawSpace::Screen;
    Rect rect;          // in its space
    int parent = -1;    // the clip it was pushed inside; the effective area is the intersection
  };

  void Quad(const DrawState& state, const QuadDraw& quad);
  void Shape(const DrawState& state, ShapeDraw shape);
  void Text(const DrawState& state, TextDraw text);
  void Mesh(const DrawState& state, MeshDraw mesh);
  // Later items are clipped to the rectangle (axis aligned in its space) until the matching Pop,
  // intersected with the clips already pushed.
  void PushClip(DrawSpace space, const Rect& rect);
  void PopClip();
  int clipDepth() const { return static_cast<int>(clipStack_.size()); }

  void Clear();
  // Sorts items into drawing order (stable for equal keys).
  void Sort();
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  const std::vector<Item>& items() const { return items_; }
  const std::vector<Clip>& clips() const { return clips_; }
  const QuadDraw& quad(const Item& i) const { return quads_[i.index]; }
  const ShapeDraw& shape(const Item& i) const { return shapes_[i.index]; }
  const TextDraw& text(const Item& i) const { return texts_[i.index]; }
  const MeshDraw& mesh(const Item& i) const { return meshes_[i.index]; }

  // A mesh to fill in place (avoids a copy of its vectors); valid until the next submission.
  MeshDraw& NewMesh(const DrawState& state);

 private:
  void Add(const DrawState& state, Kind kind, size_t index);

  std::vector<Item> items_;
  std::vector<QuadDraw> quads_;
  std::vector<ShapeDraw> shapes_;
  std::vector<TextDraw> texts_;
  std::vector<MeshDraw> meshes_;
  size_t meshesUsed_ = 0;  // meshes_ keeps its vectors' capacity between frames
  std::vector<Clip> clips_;
  std::vector<int> clipStack_;
  uint32_t sequence_ = 0;
};

}  // namespace engine
