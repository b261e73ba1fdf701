#pragma once
// The game's side of the privacy-consent record. The services keep the same record under the same
// key; this manager works on their instance, so the game and the services never hold two copies
// that could disagree.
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
