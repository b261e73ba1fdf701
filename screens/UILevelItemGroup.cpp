/*
 * Lays out one row of the map and fills its tiles from the row number. Awake puts a tile in every
 * slot, SetItemData only stores the number, and ShowState then works out which entry each tile
 * shows. The two animation methods pass the request along the row until a tile accepts it.
 */
#include "screens/UILevelItemGroup.h"

#include <string>

#include "engine/core/Templates.h"
#include "screens/ScreenWidgets.h"

namespace {

engine::SceneObject* BuildLevelItemGroup() {
  using namespace screenui;
  engine::RectTransform* root =
      Rect("UILevelItemGroup", nullptr, {0.5f, 0}, {0, 0}, {720, UILevelItemGroup::kRowHeight});
  auto* group = root->gameObject()->AddComponent<UILevelItemGroup>();
  for (int k = 0; k < UILevelItemGroup::kSlots; ++k) {
    // Slots are centred on the row: k = 0 lies at -272, k = 2 at 0 and k = 4 at 272.
    const float x = (k - 2) * UILevelItemGroup::kSlotSpacing;
    group->itemParents[static_cast<size_t>(k)] = Rect("Slot" + std::to_string(k), root, {0.5f, 0.5f}, {x, 0}, {0, 0});
  }
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UILevelItemGroup", BuildLevelItemGroup);

}  // namespace

void UILevelItemGroup::Awake() {
  uiLevelItemList.clear();
  for (const auto& slot : itemParents) {
    UILevelItem* item = slot ? UILevelItem::Create(slot.Get()) : nullptr;
    // An absent slot still adds an empty entry, which keeps tile k paired with slot k.
    uiLevelItemList.emplace_back(item);
  }
}

void UILevelItemGroup::SetItemData(DataNBItem* dataitem) {
  if (dataitem) groupId = dataitem->id;
}

void UILevelItemGroup::ShowState() {
  const int g = groupId;
  for (int k = 0; k < kSlots && k < static_cast<int>(uiLevelItemList.size()); ++k) {
    engine::Transform* slot = itemParents[static_cast<size_t>(k)].Get();
    UILevelItem* item = uiLevelItemList[static_cast<size_t>(k)].Get();
    if (!slot || !item) continue;
    // Row 3 gives entries 11 to 15 from slot 0 to 4, and row 2 gives 10 down to 6. The sibling
    // calls leave the slots in ascending entry order in both cases.
    if (g % 2 == 1) {
      slot->SetAsLastSibling();
      item->SetItemData(5 * g - 4 + k);
    } else {
      slot->SetAsFirstSibling();
      item->SetItemData(5 * g - k);
    }
  }
}

bool UILevelItemGroup::PrepairCompleteAni() {
  if (!gameObject()->activeInHierarchy()) return false;
  for (const auto& item : uiLevelItemList)
    if (item && item->BeforeShowStarsAnimation()) return true;
  return false;
}

// False means the row is inactive or doesn't hold the current level; the callback is then never
// run.
bool UILevelItemGroup::ShowCompleteAni(Callback<> finishcallback) {
  if (!gameObject()->activeInHierarchy()) return false;
  for (const auto& item : uiLevelItemList)
    if (item && item->ShowStarsAnimation(finishcallback)) return true;
  return false;
}
