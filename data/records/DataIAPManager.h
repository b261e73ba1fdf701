#pragma once
// The store catalogue, rebuilt from the shipped table "iap" at every start, and the player's two
// entitlements (VIP and no ads), which are kept between runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/QovReward.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct DataIAPItem {
  std::string Id;
  int Type = 0;   // reward code of the item
  int Count = 0;  // the amount it stands for
  std::string Title;
  std::string Desc;  // shown after a "+" when not empty
  int Mode = 0;      // 1: handed out after a completed rewarded video
  std::string Icon;  // not in the table
  std::optional<std::vector<QovReward>> Rewards;  // none when the cell is empty
};

// The entitlements as stored.
struct DataIAPSave {
  bool isVIP = false;
  bool hadBuyRemoveAds = false;
  bool operator==(const DataIAPSave&) const = default;
};
ENGINE_JSON_RECORD(DataIAPSave, isVIP, hadBuyRemoveAds)

class DataIAPManager : public Singleton<DataIAPManager> {
  ENGINE_TYPE_NAME("DataIAPManager")

  static constexpr std::string_view DataIAPSaveName = "DataIAPSave";
  static constexpr std::string_view IAPTableName = "iap";

  void Awake() override;

  const std::vector<DataIAPItem>& GetIAPItems() const { return items; }
  // The first item with that id, or none.
  const DataIAPItem* GetIAPItem(std::string_view id) const;

  bool GetIsVip() const { return isVIP; }
  bool HadBuyRemoveAds() const { return hadBuyRemoveAds; }
  // Set by the purchase flow when an entitlement is bought or restored; each saves.
  void SetIsVip(bool vip);
  void SetHadBuyRemoveAds(bool bought);

 private:
  void Save();

  bool isVIP = false;
  bool hadBuyRemoveAds = false;
  std::vector<DataIAPItem> items;
};
