#pragma once
// A sprite is a rectangle of a texture with a pivot and a scale (pixels per world unit).
// Pictures of the shipped folder load by resource path: "Textures/UI/Diamond" reads
// "<shipped folder>/Textures/UI/Diamond.png". The nine-slice border comes from the shipped
// folder's manifest.json ("slice" of the picture) when it lists one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
  constexpr bool operator==(const SpriteBorder&) const = default;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  // Cached by path. A missing picture logs once and gives a magenta placeholder sprite
  // (isPlaceholder()), so forgotten art shows on screen instead of vanishing.
  static SpritePtr Load(std::string_view resourcePath);
  // Same, but null when the picture is missing (for callers that must tell "none").
  static SpritePtr TryLoad(std::string_view resourcePath);
  // Every picture under a folder of the shipped folder, sub-folders included, ordered by their
  // path; each as Load would give it.
  static std::vector<SpritePtr> LoadAll(std::string_view folder);
  // A picture file of its own (a download), or a "file:///" address; not cached. Null when it
  // cannot be read.
  static SpritePtr FromFile(const std::string& pathOrUrl);
  // A sprite on part of a texture (pixels, lower-left origin).
  static SpritePtr Create(TexturePtr texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100, std::string name = {});
  // The whole texture.
  static SpritePtr Create(TexturePtr texture, float pixelsPerUnit = 100, std::string name = {});
  // Forgets the cache (the renderer's Shutdown calls it); sprites in use stay valid.
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::string& resourcePath() const { return resourcePath_; }  // empty unless loaded by path
  const TexturePtr& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100; }
  const SpriteBorder& border() const { return border_; }
  void SetBorder(const SpriteBorder& border) { border_ = border; }
  bool isPlaceholder() const { return placeholder_; }

  // Size in world units: pixels / pixelsPerUnit.
  Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Normalised rectangle in the texture, lower-left origin.
  Rect textureRect() const;

 private:
  Sprite() = default;
  std::string name_;
  std::string resourcePath_;
  TexturePtr texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  SpriteBorder border_;
  bool placeholder_ = false;
};

}  // namespace engine
