#pragma once
// A long vertical list of equal-height entries shown with a small fixed set of item views: only a
// window of consecutive entries has views, and as the list scrolls the view that leaves the window
// at one end is moved to the other end and bound to the next entry.
//
//   list->SetUIItemList(items);            // made with UINBScrollViewItem::Create<T>
//   list->SetDataItemList(entries);        // ids 1, 2, ...
//   list->maxCount = entries.size();  list->ReSetContentHeight(0);
//   list->SetBeginUIItemData(index, extraY);
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Callback.h"
#include "framework/ui/TemplateFactory.h"

struct DataNBItem {
  ENGINE_STATIC_TYPE_NAME("DataNBItem")

  DataNBItem() = default;
  explicit DataNBItem(int itemId) : id(itemId) {}
  DataNBItem(int itemId, Callback<int> cb) : id(itemId), clickCb(std::move(cb)) {}
  virtual ~DataNBItem() = default;

  // 1-based; also the entry's place in the list.
  int id = 0;
  Callback<int> clickCb;
};

// The base of an item view; concrete items take their entry's data and redraw themselves.
class UINBScrollViewItem : public engine::Component {
  ENGINE_TYPE_NAME("UINBScrollViewItem")

  // The template `name` under parent at its origin with unit scale; its size is the template's.
  template <class T>
  static T* Create(engine::Transform* parent, std::string_view name) {
    if (name.empty()) return nullptr;
    return qov_ui::InstantiateAs<T>(parent, name, false);
  }

  virtual void SetItemData(DataNBItem* /*dataitem*/) {}
  virtual void ShowState() {}
  // The item's anchored 3D position.
  virtual void SetPosition(engine::Vec3 position);
  virtual void ResetPosition() {}
};

class UINBScrollView : public engine::Component {
  ENGINE_TYPE_NAME("UINBScrollView")

  // 0: entries stacked upward from the bottom of the content; 1: downward from its top; other:
  // every entry at the origin and no scrolling or recycling by the list.
  int chileAlignment = 1;
  // Draw order of the item views: 1 puts each one moved last among its siblings, 0 first.
  int sortingType = 1;
  float Spacing = 0;
  float Top = 0;
  float Bottom = 0;
  float topOffset = 0;
  float bottomOffset = 0;
  float childHeight = 100;
  int maxCount = 0;
  int itemsCount = 0;
  engine::Ref<engine::ScrollRect> mScrollRect;
  int lastIndex = 0;
  int currentIndex = 0;
  float scrollRectHeight = 0;
  float scrollRectWidth = 0;
  std::vector<engine::Ref<UINBScrollViewItem>> uiItemList;
  // Entries are shared so owners may keep derived entries of their own.
  std::vector<std::shared_ptr<DataNBItem>> dataItemList;

  float scrollGap() const { return Spacing + childHeight; }

  void SetUIItemList(const std::vector<UINBScrollViewItem*>& list);
  void SetDataItemList(const std::vector<std::shared_ptr<DataNBItem>>& list);
  void SetMaxCount(int count) { maxCount = count; }
  void ReSetContentHeight(int extraheigth);
  engine::Vec3 GetItemPosition(int id) const;
  float GetPositionY() const;
  void SetBeginUIItemData(int beginindex, float extraY);
  void OnScrolling();

  void Awake() override;

 private:
  engine::RectTransform* Content() const;
  void Bind(UINBScrollViewItem* view, DataNBItem* entry);
  void Sort(UINBScrollViewItem* view, bool toEnd);
};
