#pragma once
// Interface rectangles: a Transform laid out inside its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta.
//
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   local position  = the anchor reference point + anchoredPosition, where the reference point is
//                     the point between the anchors (in the parent's rectangle) given by the pivot
//   rect()          = (-pivot * size, size) in the object's own space
//
// The parent's size is that of a RectTransform parent, else zero. Changing a rectangle lays its
// children out again at once. Moving the object by its local or world position (tweens do) moves
// the anchored position with it; a new parent keeps the anchored position unless the move was made
// to keep the world position.
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  ENGINE_TYPE_NAME("RectTransform")

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
  Vec2 sizeDelta() const { return sizeDelta_; }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPosition3D(Vec3 v);
  void SetSizeDelta(Vec2 v);

  // The rectangle in the object's own space (x, y is its lower-left corner).
  Rect rect() const;
  Vec2 size() const;

  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const { return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
  }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Makes the rectangle `size` long on the axis, the anchors unchanged.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, `size` long across.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in order: lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vec3 out[4]) const;
  void GetWorldCorners(Vec3 out[4]) const;

  // The parent as a RectTransform (null for a plain Transform parent or a root).
  RectTransform* parentRect() const;
  Vec2 ParentSize() const;

  // Lays this rectangle out again from its parent (its own values unchanged), and its children.
  void Relayout();

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  Vec2 AnchorReference() const;
  void PlaceSelf();
  void ChildrenChanged();
  void Sync();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 lastLocal_{};            // the local x, y as last placed or seen
  const Transform* knownParent_ = nullptr;
  bool placing_ = false;
};

class Camera;

// Conversions between screen pixels (lower-left origin, y up) and interface rectangles. Interface
// canvases are laid over the world camera's view, so these go through the main camera.
class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(Vec3 world);
  static Vec3 ScreenToWorldPoint(Vec2 screen);
  // The screen point in the rectangle's own space; false when the rectangle is missing or flat.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, Vec2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen, Vec3& world);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen);
  // Screen-space bounds of the rectangle's corners.
  static Rect ScreenRect(const RectTransform* rect);
};

}  // namespace engine
