/*
 * Draws one grid row as a strip of small pictures that can be redrawn for another row. CreateItem
 * fixes emptyCount, SetItemData stores the row number, and ShowState rebuilds the pictures from
 * the controller's cell codes, so it has to come after SetItemData.
 */
#include "screens/UIPreviewGroupItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/ui/TemplateFactory.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIControl.h"

namespace {

engine::SceneObject* BuildPreviewGroup() {
  engine::RectTransform* root = screenui::Rect("PreviewGroup", nullptr, {0.5f, 0}, {0, 0}, {450, UIPreviewItem::kCell});
  auto* group = root->gameObject()->AddComponent<UIPreviewGroupItem>();
  group->uiBrickParent = screenui::Fill("Bricks", root);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(UIPreviewGroupItem::kTemplate, BuildPreviewGroup);

}  // namespace

UIPreviewGroupItem* UIPreviewGroupItem::CreateItem(engine::Transform* parent, int emptycount) {
  UIPreviewGroupItem* item = qov_ui::InstantiateAs<UIPreviewGroupItem>(parent, kTemplate, false);
  if (item) item->emptyCount = emptycount;
  return item;
}

void UIPreviewGroupItem::SetItemData(DataNBItem* dataitem) {
  if (dataitem) row = dataitem->id;
}

void UIPreviewGroupItem::ShowState() {
  const UIControl* control = UIControl::gUIControl;
  // Data number 1 with an emptyCount of 3 reads grid row 1 + 3 - 1 = 3.
  std::optional<std::vector<int32_t>> cells = control ? control->GetRowBrickType(row + emptyCount - 1) : std::nullopt;
  for (auto& item : previewItemList)
    if (item) item->Delete();
  // The old pictures go even when no cells came back, so a reused item does not keep its former
  // row.
  previewItemList.clear();
  if (!cells || !uiBrickParent) return;
  for (size_t col = 0; col < cells->size(); ++col) {
    const int code = (*cells)[col];
    // An empty cell gets no picture, but col still counts it, which keeps the gap in the row.
    if (code == 0) continue;
    if (UIPreviewItem* item = UIPreviewItem::Create(uiBrickParent.Get(), code)) {
      item->SetPostion(static_cast<int>(col));
      previewItemList.emplace_back(item);
    }
  }
}
