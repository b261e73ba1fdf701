/*
 * Measures text and hands the painter a filled-in draw request. Drawing first settles the font
 * size, by best fit if enabled, then cuts lines that overflow the height, then adds the outline.
 * The preferred sizes use the set font size instead, so best fit doesn't affect them.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

bool Bold(FontStyle s) { return s == FontStyle::Bold; }

}  // namespace

int Text::EffectiveFontSize() const {
  if (!bestFit_ || text_.empty()) return fontSize_;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize_;
  Vec2 box = rt->size();
  bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  auto fits = [&](int s) {
    // When wrapping, the box width goes into the measurement and only the height is tested;
    // otherwise both are.
    Vec2 m = Font::Measure(text_, s, Bold(fontStyle_), wrap ? box.x : 0, lineSpacing_);
    return (wrap || m.x <= box.x) && m.y <= box.y;
  };
  int lo = std::min(bestFitMin_, bestFitMax_), hi = std::max(bestFitMin_, bestFitMax_);
  // The minimum is used even if it overflows. It also gives the search its invariant: lo always
  // fits.
  if (!fits(lo)) return lo;
  // Largest size that fits; sizes that fit form a prefix.
  while (lo < hi) {
    // Rounds up so the range always shrinks: with lo = 10 and hi = 11, mid is 11, whereas rounding
    // down would give 10 and loop forever.
    int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

float Text::preferredWidth() const {
  if (text_.empty()) return 0;
  return Font::Measure(text_, fontSize_, Bold(fontStyle_), 0, lineSpacing_).x;
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  // A width of 0 measures without wrapping.
  float wrapWidth = 0;
  if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
    if (RectTransform* rt = rectTransform()) wrapWidth = rt->size().x;
  return Font::Measure(text_, fontSize_, Bold(fontStyle_), wrapWidth, lineSpacing_).y;
}

void Text::OnDraw(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  Rect r = rt->rect();
  Color c = drawColor();
  if (c.a <= 0) return;
  TextDraw t;
  t.fontSize = static_cast<float>(EffectiveFontSize());
  t.bold = Bold(fontStyle_);
  t.color = c;
  t.alignment = alignment_;
  t.size = {r.width, r.height};
  t.pivot = rt->pivot();
  t.transform = UiPainter::WorldAffine(*rt);
  t.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  t.lineSpacing = lineSpacing_;
  t.text = text_;
  if (verticalOverflow_ == VerticalWrapMode::Truncate) {
    // Lines below the rectangle are left out (one line always shows).
    int px = static_cast<int>(t.fontSize);
    auto lines = Font::Lines(text_, px, t.bold, t.wrap ? r.width : 0);
    float lineHeight = static_cast<float>(Font::LineHeight(px, t.bold)) * lineSpacing_;
    // Height 50 with lines of 20 keeps 2. The small term stops float error from losing a line that
    // just fits.
    size_t fit = lineHeight > 0 ? static_cast<size_t>(std::max(1.0f, std::floor(r.height / lineHeight + 1e-4f))) : lines.size();
    if (lines.size() > fit) {
      std::string kept;
      for (size_t i = 0; i < fit; ++i) {
        if (i) kept += '\n';
        kept += lines[i];
      }
      t.text = std::move(kept);
      // The kept lines are already broken, so wrapping them again could add lines.
      t.wrap = false;
    }
  }
  if (auto* o = GetComponent<Outline>(); o && o->isActiveAndEnabled()) {
    Vec2 d = o->effectDistance();
    t.outlineWidth = std::max(std::fabs(d.x), std::fabs(d.y));
    Color oc = o->effectColor();
    // A 0.5 outline on text at alpha 0.5 is drawn at 0.25, so both fade together.
    if (o->useGraphicAlpha()) oc.a *= c.a;
    t.outlineColor = oc;
  }
  painter.Text(std::move(t));
}

}  // namespace engine
