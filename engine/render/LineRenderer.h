#pragma once
// A polyline with a width and colour that run from its start to its end, optionally textured.
// Points are world positions (useWorldSpace, the default) or local to the transform. Widths are
// world units and do not follow the transform's scale.
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine {

// Stretch: the texture spans the whole line once. Tile: it repeats every tileLength world units.
enum class LineTextureMode : uint8_t { Stretch, Tile };

class LineRenderer : public RenderComponent {
  ENGINE_TYPE_NAME("LineRenderer")

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; dropped points are forgotten.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 p);  // out of range: logged and ignored
  Vec3 GetPosition(int index) const;    // out of range: the origin
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  void SetEndWidth(float w) { endWidth_ = w; }
  void SetWidth(float w) { startWidth_ = endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }

  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  void SetEndColor(Color c) { endColor_ = c; }
  void SetColor(Color c) { startColor_ = endColor_ = c; }

  // The line's texture (the frames of an animated line are swapped in here). Null: plain colour.
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }
  LineTextureMode textureMode() const { return textureMode_; }
  void SetTextureMode(LineTextureMode m) { textureMode_ = m; }
  float tileLength() const { return tileLength_; }
  void SetTileLength(float l) { tileLength_ = l > 1e-4f ? l : 1e-4f; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  void Submit(DrawList& list) override;

 private:
  std::vector<Vec3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  float widthMultiplier_ = 1;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  TexturePtr texture_;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
  float tileLength_ = 1;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  std::vector<Vec2> points_;  // scratch: world points of the frame
};

}  // namespace engine
