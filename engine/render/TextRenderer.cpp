/*
 * Measures text in local units and copies the text settings into one draw item for the list.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"

namespace engine {

Vec2 TextRenderer::PreferredSize() const {
  constexpr int kMeasurePx = 64;
  if (fontSize_ <= 0) return {};
  float unitsPerPx = fontSize_ / kMeasurePx;
  // The box width converted to measuring pixels: fontSize 0.5 gives 0.0078125 units per pixel, so
  // a box 2 wide wraps at 256. The result is scaled back below.
  float maxWidth = wrap_ && size_.x > 0 ? size_.x / unitsPerPx : 0;
  return Font::Measure(text_, kMeasurePx, bold_, maxWidth, lineSpacing_) * unitsPerPx;
}

void TextRenderer::Submit(DrawList& list) {
  if (text_.empty() || color_.a <= 0) return;
  TextDraw t;
  t.text = text_;
  t.fontSize = fontSize_;
  t.bold = bold_;
  t.color = color_;
  t.alignment = alignment_;
  t.size = size_;
  t.pivot = pivot_;
  t.transform = WorldMatrix(transform());
  t.wrap = wrap_;
  t.lineSpacing = lineSpacing_;
  t.outlineWidth = outlineWidth_;
  t.outlineColor = outlineColor_;
  list.Text(WorldState(), std::move(t));
}

}  // namespace engine
