#pragma once
// Draws a sprite at its transform's world pose and lossy scale. Its size is the sprite's pixels
// divided by the sprite's pixels per unit (100 unless set), times the scale; in Sliced mode the
// size is set here and the sprite's border stays unstretched.
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced };

class SpriteRenderer : public RenderComponent {
  ENGINE_TYPE_NAME("SpriteRenderer")

  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  // Local size (before the transform's scale): the sprite's in Simple mode, the set one in Sliced.
  Vec2 size() const;
  void SetSize(Vec2 s) { size_ = s; }

  // World-space box around the drawn sprite (empty at the position when there is no sprite).
  Rect bounds() const;

  void Submit(DrawList& list) override;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_{1, 1};
};

}  // namespace engine
