/*
 * Loads the pop-up record at start and writes it back after every change; the reset clears only
 * the shown flag, while the counter keeps running.
 */
#include "data/records/DataGameTracing.h"

#include "data/save/GameSaveData.h"

void DataGameTracing::Awake() {
  data = GameSaveData::Load<DataPopUpSave>(DataPopUpSaveName).value_or(DataPopUpSave{});
  Save();
}

void DataGameTracing::SetShowSkinPageTime() {
  ++data.showSkinPageTimes;
  Save();
}

void DataGameTracing::SetIsShowSkinPage() {
  data.isShowSkinPage = true;
  Save();
}

void DataGameTracing::ResetPopUpTimes() {
  data.isShowSkinPage = false;
  Save();
}

void DataGameTracing::Save() { GameSaveData::Save(DataPopUpSaveName, data); }
