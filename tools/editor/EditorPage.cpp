/*
 * Fills the palette's three pages with pieces and switches between them. Awake copies the shape
 * codes from EditorManager, gives them to the holders found under each page, and then shows page
 * 0; the codes must be copied first because the holders are set from them. Show goes back to the
 * page in pageIndex before it opens the panel.
 */
#include "tools/editor/EditorPage.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "gameplay/NewParent.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorShape.h"

void EditorPage::Awake() {
  InitPageShapeType();
  InitPageObjects();
  ShowPage(0);
}

void EditorPage::InitPageShapeType() {
  page1ShapesType.assign(EditorManager::BasePage().begin(), EditorManager::BasePage().end());
  page2ShapesType.assign(EditorManager::UnitePage().begin(), EditorManager::UnitePage().end());
  page3ShapesType.assign(EditorManager::ObstaclePage().begin(), EditorManager::ObstaclePage().end());
}

void EditorPage::FitToSlot(EditorShape* shape, float side) {
  const int lx = shape->LengthX(), ly = shape->LengthY();
  // The longer side fills the slot: a 2 by 1 piece in a 72 unit slot gets cells of 36.
  const float scale = side / NewParent::kCellSize / static_cast<float>(std::max(lx, ly));
  shape->transform().SetLocalScale({scale, scale, 1});
  // The piece's anchor cell sits on the holder's origin and the rest reaches up and right.
  const float cell = NewParent::kCellSize * scale;
  // Moves the piece back by half the cells beyond the anchor: that 2 by 1 piece goes to x -18, y
  // 0.
  shape->transform().SetLocalPosition({-cell * (lx - 1) / 2.0f, -cell * (ly - 1) / 2.0f, 0});
}

void EditorPage::InitPageObjects() {
  std::array<std::vector<EditorShape*>*, kPageCount> shapes{&shapesInPage1, &shapesInPage2, &shapesInPage3};
  std::array<const std::vector<int32_t>*, kPageCount> types{&page1ShapesType, &page2ShapesType, &page3ShapesType};
  for (int p = 0; p < kPageCount; ++p) {
    engine::SceneObject* page = mPages[static_cast<size_t>(p)].Get();
    if (!page) continue;
    std::vector<EditorShape*> holders = page->GetComponentsInChildren<EditorShape>(true);
    std::vector<engine::Button*> buttons = page->GetComponentsInChildren<engine::Button>(true);
    const std::vector<int32_t>& codes = *types[static_cast<size_t>(p)];
    // Holders and codes pair by index, and the shorter list ends the loop.
    for (size_t k = 0; k < holders.size() && k < codes.size(); ++k) {
      holders[k]->SetType(codes[k]);
      // Set up on a cell of its own first, so that the piece knows its size for the slot.
      holders[k]->InitShapeInPlace();
      FitToSlot(holders[k], kSlotSize);
    }
    for (size_t k = 0; k < buttons.size() && k < holders.size(); ++k) {
      // The listener keeps a Ref and tests it, so a click after the holder is gone does nothing.
      engine::Ref<EditorShape> holder(holders[k]);
      buttons[k]->onClick().AddListener([holder] {
        if (holder) holder->BtnClick();
      });
    }
    *shapes[static_cast<size_t>(p)] = std::move(holders);
  }
}

void EditorPage::ShowPage(int index) {
  // A bad index leaves the page on show and pageIndex as they were.
  if (index < 0 || index >= kPageCount) return;
  pageIndex = index;
  for (int p = 0; p < kPageCount; ++p) {
    if (engine::SceneObject* page = mPages[static_cast<size_t>(p)].Get()) page->SetActive(p == index);
    if (engine::SceneObject* on = mPageOns[static_cast<size_t>(p)].Get()) on->SetActive(p == index);
  }
}

void EditorPage::Show() {
  ShowPage(pageIndex);
  EditorPanel::Show();
}
