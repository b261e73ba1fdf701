#pragma once
// Text in the world (numbers on board pieces and the like), drawn at its transform's pose.
// fontSize is the em height in local units; with a box size the text is aligned inside the box
// (placed by pivot), without one it is aligned around the object's position.
#include <string>

#include "engine/render/RenderComponent.h"

namespace engine {

class TextRenderer : public RenderComponent {
  ENGINE_TYPE_NAME("TextRenderer")

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s; }
  bool bold() const { return bold_; }
  void SetBold(bool b) { bold_ = b; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  float outlineWidth() const { return outlineWidth_; }
  Color outlineColor() const { return outlineColor_; }
  void SetOutline(Color c, float width) {
    outlineColor_ = c;
    outlineWidth_ = width;
  }

  // Size of the laid-out text in local units (measured at a fixed raster size, so it does not
  // depend on the screen).
  Vec2 PreferredSize() const;

  void Submit(DrawList& list) override;

 private:
  std::string text_;
  float fontSize_ = 0.5f;
  bool bold_ = false;
  Color color_ = Color::White();
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  Vec2 size_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  bool wrap_ = false;
  float lineSpacing_ = 1;
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::Black();
};

}  // namespace engine
