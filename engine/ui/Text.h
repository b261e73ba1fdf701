#pragma once
// Text on the interface, laid out in its rectangle by one of nine anchors; an Outline component on
// the same object draws it with an outline.
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  ENGINE_TYPE_NAME("Text")

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s > 0 ? s : 1; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }

  // Best fit: the largest size from resizeTextMinSize to resizeTextMaxSize that fits the rectangle.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int s) { bestFitMin_ = s > 0 ? s : 1; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int s) { bestFitMax_ = s > 0 ? s : 1; }

  // The font size it draws at (best fit applied).
  int EffectiveFontSize() const;
  // Size of the whole text unwrapped, in interface units.
  float preferredWidth() const;
  float preferredHeight() const;

  void OnDraw(UiPainter& painter) const override;
  Vec2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }

 private:
  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
};

// Draws the text of the same object with an outline.
class Outline : public Component {
 public:
  ENGINE_TYPE_NAME("Outline")
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c) { effectColor_ = c; }
  // Outline thickness in interface units on x and y (the larger is used).
  Vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vec2 d) { effectDistance_ = d; }
  // The outline's alpha follows the text's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
