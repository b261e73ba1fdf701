#pragma once
// Pop-up counters: whether the level map's skin offer was shown today, and how often the offer
// was considered at all.
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct DataPopUpSave {
  int showSkinPageTimes = 0;  // never reset
  bool isShowSkinPage = false;  // cleared by the new-day reset
  bool operator==(const DataPopUpSave&) const = default;
};
ENGINE_JSON_RECORD(DataPopUpSave, showSkinPageTimes, isShowSkinPage)

class DataGameTracing : public Singleton<DataGameTracing> {
  ENGINE_TYPE_NAME("DataGameTracing")

  static constexpr std::string_view DataPopUpSaveName = "DataPopUpSave";

  void Awake() override;

  int GetShowSkinPageTime() const { return data.showSkinPageTimes; }
  void SetShowSkinPageTime();
  bool GetIsShowSkinPage() const { return data.isShowSkinPage; }
  void SetIsShowSkinPage();
  void ResetPopUpTimes();

  const DataPopUpSave& GetData() const { return data; }

 private:
  void Save();
  DataPopUpSave data;
};
