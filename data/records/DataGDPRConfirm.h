#pragma once
// The game's access to the privacy-consent record: every read and write goes to the one manager in
// framework/core/DataGDPRConfirm.h, which describes the record.
#include <string_view>

#include "framework/core/DataGDPRConfirm.h"
#include "framework/core/Singleton.h"

using GDPRConfirm = Qov::GDPRConfirm;

class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
  ENGINE_TYPE_NAME("DataGDPRConfirm")

  static constexpr std::string_view GDPRConfirmName = Qov::DataGDPRConfirm::GDPRConfirmName;

  // Brings up the shared record (loaded, defaults made and stored when none).
  void Awake() override;

  bool GetGDPRFirstShow() const;
  void SetGDPRFirstShow(bool firstShow);
  bool GetGDPRAgreeState() const;
  void SetGDPRAgreeState(bool agree);

  // The one record in memory; the defaults once the services' manager is gone at quit.
  const GDPRConfirm& Record() const;
};
