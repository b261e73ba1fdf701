#pragma once
// One row of a very long level's preview, recycled by the preview's list as it scrolls: it draws
// the grid row of its data number from the open start dialog.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UINBScrollView.h"
#include "screens/UIPreviewItem.h"

class UIPreviewGroupItem : public UINBScrollViewItem {
  ENGINE_TYPE_NAME("UIPreviewGroupItem")
 public:
  static constexpr const char* kTemplate = "Prefabs/Game/Preview/PreviewGroup";

  engine::Ref<engine::Transform> uiBrickParent;
  int row = 0;
  int emptyCount = 0;
  std::vector<engine::Ref<UIPreviewItem>> previewItemList;

  static UIPreviewGroupItem* CreateItem(engine::Transform* parent, int emptycount);
  void SetItemData(DataNBItem* dataitem) override;
  void ShowState() override;
};
