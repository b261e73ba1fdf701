#pragma once
// The palette panel: three pages of piece holders (Base, Unite, Obstacle); a click on a holder's
// button picks its shape to draw and closes the panel, which opens again on the page last used.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "tools/editor/EditorPanel.h"

class EditorShape;

class EditorPage : public EditorPanel {
  ENGINE_TYPE_NAME("EditorPage")
 public:
  static constexpr int kPageCount = 3;
  // A palette slot is this many interface units wide and high.
  static constexpr float kSlotSize = 72.0f;

  std::array<engine::Ref<engine::SceneObject>, kPageCount> mPages;
  std::array<engine::Ref<engine::SceneObject>, kPageCount> mPageOns;
  int32_t pageIndex = 0;
  std::vector<EditorShape*> shapesInPage1, shapesInPage2, shapesInPage3;
  std::vector<int32_t> page1ShapesType, page2ShapesType, page3ShapesType;

  void Awake() override;
  void Show() override;
  void BtnBase() { ShowPage(0); }
  void BtnUnite() { ShowPage(1); }
  void BtnObstacle() { ShowPage(2); }
  void ShowPage(int index);

  // Sizes a holder to a slot of `side` units and centres its piece there, whatever its size.
  static void FitToSlot(EditorShape* shape, float side);

 private:
  void InitPageShapeType();
  void InitPageObjects();
};
