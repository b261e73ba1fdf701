#pragma once
// A row of five tiles of the level map; rows wind: odd rows read left to right, even rows right
// to left, so the path turns at each end.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UINBScrollView.h"
#include "screens/UILevelItem.h"

class UILevelItemGroup : public UINBScrollViewItem {
  ENGINE_TYPE_NAME("UILevelItemGroup")
 public:
  static constexpr int kSlots = 5;
  static constexpr float kRowHeight = 170.0f;
  static constexpr float kSlotSpacing = 136.0f;

  std::array<engine::Ref<engine::Transform>, kSlots> itemParents;
  int groupId = 0;
  std::vector<engine::Ref<UILevelItem>> uiLevelItemList;

  void Awake() override;
  void SetItemData(DataNBItem* dataitem) override;
  void ShowState() override;
  bool PrepairCompleteAni();
  bool ShowCompleteAni(Callback<> finishcallback);
};
