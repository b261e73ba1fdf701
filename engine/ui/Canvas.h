#pragma once
// The interface canvas: the root of an interface tree, laid over the world camera's view.
//
// A root canvas's rectangle is the screen divided by its scale factor (from a CanvasScaler on the
// same object, else 1). Its transform sits at the camera's centre and is scaled so that interface
// units land on the same screen pixels as the world behind them: at the reference size of
// 720x1280 under a camera 10 world units high, one world unit is 128 interface units. Canvases are
// drawn after the world, by ascending sorting order; within one, children draw after (over) their
// parent and later siblings over earlier ones.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasScaler;

class Canvas : public Component {
 public:
  ENGINE_TYPE_NAME("Canvas")

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per interface unit.
  float scaleFactor() const { return scaleFactor_; }
  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;

  // Fits the canvas to the screen and the camera now (the engine also does it every frame).
  void UpdateLayout();

  // Enabled canvases on active objects, in drawing order (sorting order, then age).
  static std::vector<Canvas*> DrawOrder();
  static void UpdateAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  uint64_t serial_ = 0;
};

// Chooses the canvas scale for the screen: the interface is designed at a reference size and
// scaled to match the screen's width, height, or a blend of both.
class CanvasScaler : public Component {
 public:
  ENGINE_TYPE_NAME("CanvasScaler")

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode m);
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m);
  // 0 matches the width, 1 the height; values between blend the two on a log scale.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  float scaleFactor() const { return constantScale_; }
  void SetScaleFactor(float s);  // ConstantPixelSize only

  // Screen pixels per interface unit for a screen of that size.
  float ScaleFor(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_{720, 1280};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float constantScale_ = 1;
};

// The world view behind the canvases, from the main camera.
struct InterfaceView {
  Vec2 screen;            // pixels
  Vec2 cameraCenter;      // world
  float worldHeight = 10; // world units from bottom to top of the screen
  static InterfaceView Current();
};

}  // namespace engine
