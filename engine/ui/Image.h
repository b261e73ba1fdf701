#pragma once
// Pictures on the interface: Image (a sprite, stretched, nine-sliced or partly filled) and
// RawImage (a whole texture, or part of it by a UV rectangle).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  ENGINE_TYPE_NAME("Image")

  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = Clamp01(a); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // The sprite's size in interface units (its pixels at 100 pixels per unit).
  Vec2 NativeSize() const;
  // Sizes the rectangle to NativeSize().
  void SetNativeSize();

  void OnDraw(UiPainter& painter) const override;
  Vec2 PreferredSize() const override;

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

class RawImage : public Graphic {
 public:
  ENGINE_TYPE_NAME("RawImage")

  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr texture);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }
  void SetNativeSize();

  void OnDraw(UiPainter& painter) const override;
  Vec2 PreferredSize() const override;

 private:
  TexturePtr texture_;
  SpritePtr whole_;  // the texture as a sprite, for drawing
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
