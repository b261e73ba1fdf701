#pragma once
// The base of everything an interface draws (images, texts). A plain Graphic draws nothing: it
// only takes part in hit tests, catching touches over its rectangle (an invisible touch area).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class UiPainter;

class Graphic : public Component {
 public:
  ENGINE_TYPE_NAME("Graphic")

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; SetColor(color_); }

  // Hit tests see only raycast targets.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // A multiplier on the colour that button states and toggles set, apart from the colour itself.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas up the chain

  // True when the screen point is inside the rectangle.
  virtual bool Raycast(Vec2 screen) const;
  // Submits the graphic's drawing; nothing for a plain Graphic.
  virtual void OnDraw(UiPainter& /*painter*/) const {}
  // The size layouts give the graphic when they control it; negative: no preference.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
