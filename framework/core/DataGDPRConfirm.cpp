/*
 * Keeps the consent record in memory and in the store in step: each setter changes one field and
 * writes the whole record at once, without comparing values first.
 */
#include "framework/core/DataGDPRConfirm.h"

#include <optional>

#include "framework/core/QovPlayerPrefs.h"

namespace Qov {

void DataGDPRConfirm::Init() {
  std::optional<GDPRConfirm> stored = QovPlayerPrefs::LoadFromJson<GDPRConfirm>(GDPRConfirmName);
  record = stored.value_or(GDPRConfirm{});
  Save();
}

void DataGDPRConfirm::Save() { QovPlayerPrefs::SaveJsonData(GDPRConfirmName, record); }

void DataGDPRConfirm::SetGDPRFirstShow(bool first) {
  record.firstShow = first;
  Save();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
  record.agree = agree;
  Save();
}

}  // namespace Qov
