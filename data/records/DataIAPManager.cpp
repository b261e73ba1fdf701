/*
 * Restores the two purchase flags from the save, then builds the item list from the table rows in
 * their order. The flags and the catalogue stay apart: a setter stores both flags at once, and the
 * items are never written to the save.
 */
#include "data/records/DataIAPManager.h"

#include "data/save/GameSaveData.h"
#include "data/tables/CSVReader.h"
#include "framework/core/Utils.h"

namespace {

std::string CellText(const CSVRow& row, std::string_view column) {
  return CSVReader::GetString(row, column).value_or(std::string());
}

int CellInt(const CSVRow& row, std::string_view column) { return Qov::Utils::ParserInt(CellText(row, column), 0); }

}  // namespace

void DataIAPManager::Awake() {
  const DataIAPSave saved = GameSaveData::Load<DataIAPSave>(DataIAPSaveName).value_or(DataIAPSave{});
  isVIP = saved.isVIP;
  hadBuyRemoveAds = saved.hadBuyRemoveAds;
  Save();

  // Emptied first so that running Awake again would not list the items twice.
  items.clear();
  for (const CSVRow& row : CSVReader::Read(IAPTableName)) {
    DataIAPItem item;
    item.Id = CellText(row, "id");
    item.Type = CellInt(row, "type");
    item.Count = CellInt(row, "count");
    item.Title = CellText(row, "title");
    item.Desc = CellText(row, "desc");
    item.Mode = CellInt(row, "mode");
    item.Rewards = QovReward::ParseRewardList(CellText(row, "rewards"));
    items.push_back(std::move(item));
  }
}

const DataIAPItem* DataIAPManager::GetIAPItem(std::string_view id) const {
  for (const DataIAPItem& item : items) {
    // The pointer refers into items and is good only until the list is rebuilt.
    if (item.Id == id) return &item;
  }
  return nullptr;
}

void DataIAPManager::SetIsVip(bool vip) {
  isVIP = vip;
  Save();
}

void DataIAPManager::SetHadBuyRemoveAds(bool bought) {
  hadBuyRemoveAds = bought;
  Save();
}

void DataIAPManager::Save() { GameSaveData::Save(DataIAPSaveName, DataIAPSave{isVIP, hadBuyRemoveAds}); }
