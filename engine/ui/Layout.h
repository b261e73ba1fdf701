#pragma once
// Automatic layout: rows and columns of children (horizontal and vertical layout groups), sizes
// that follow the content (ContentSizeFitter) and per-child preferences (LayoutElement).
//
// Layout runs for every enabled layout component after the update phase and again before drawing
// (and at once through LayoutRebuilder::ForceRebuildLayoutImmediate). A group places its active
// children from its top-left corner inwards by its padding: it anchors each child at its own
// top-left corner and sets the child's anchored position (and its size on the axes it controls).
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

// A child's own wishes; -1 leaves a value to the child's content.
class LayoutElement : public Component {
 public:
  ENGINE_TYPE_NAME("LayoutElement")
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
 public:
  ENGINE_TYPE_NAME("LayoutGroup")

  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  // Places the children now.
  virtual void SetLayout() = 0;
  // The group's own preferred and minimum size on an axis (0 horizontal, 1 vertical).
  virtual float PreferredSize(int axis) const = 0;
  virtual float MinSize(int axis) const = 0;

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
  // The children taking part: active, with a RectTransform and not ignoring layout.
  std::vector<RectTransform*> LayoutChildren() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // 0, 0.5 or 1 from the start edge (left, top) on the axis.
  float AlignmentOnAxis(int axis) const;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool on) { forceExpand_[0] = on; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool on) { forceExpand_[1] = on; }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool on) { control_[0] = on; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool on) { control_[1] = on; }
  bool childScaleWidth() const { return useScale_[0]; }
  void SetChildScaleWidth(bool on) { useScale_[0] = on; }
  bool childScaleHeight() const { return useScale_[1]; }
  void SetChildScaleHeight(bool on) { useScale_[1] = on; }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { reverse_ = on; }

  void SetLayout() override;
  float PreferredSize(int axis) const override;
  float MinSize(int axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  float ChildSize(RectTransform* child, int axis, bool preferred) const;
  float ChildScale(RectTransform* child, int axis) const;
  float Total(int axis, bool preferred) const;
  void PlaceOnAxis(RectTransform* child, int axis, float pos, float size, bool setSize);

  int mainAxis_;
  float spacing_ = 0;
  bool forceExpand_[2] = {false, false};
  bool control_[2] = {false, false};
  bool useScale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_TYPE_NAME("HorizontalLayoutGroup")
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_TYPE_NAME("VerticalLayoutGroup")
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Sizes its own rectangle to its content on the axes asked.
class ContentSizeFitter : public Component {
 public:
  ENGINE_TYPE_NAME("ContentSizeFitter")
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; }

  void SetLayout();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class LayoutUtility {
 public:
  // What a layout sees of a rectangle: its layout element, else its layout group, else its
  // graphic's content (a text's measured size, an image's sprite), else 0.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
};

class LayoutRebuilder {
 public:
  // Every enabled fitter (deepest first), then every enabled group (outermost first).
  static void RebuildAll();
  // Lays out now; the whole interface is cheap enough to do at once.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
