#pragma once
// The privacy-consent record, stored under "GDPRConfirm" as {"firstShow":true,"agree":true}, and
// the one manager that holds it. The services use this manager; the game's consent manager
// (data/records/DataGDPRConfirm.h) reads and writes through it, so there is one record in memory
// and in the store, and the two sides can never disagree.
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

namespace Qov {

struct GDPRConfirm {
  ENGINE_STATIC_TYPE_NAME("Qov.GDPRConfirm")
  bool firstShow = true;  // the consent dialog is still to be shown
  bool agree = true;      // agreeing is assumed until the player disagrees
  bool operator==(const GDPRConfirm&) const = default;
};
ENGINE_JSON_RECORD(GDPRConfirm, firstShow, agree)

class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
  ENGINE_TYPE_NAME("Qov.DataGDPRConfirm")

  static constexpr std::string_view GDPRConfirmName = "GDPRConfirm";

  bool GetGDPRFirstShow() const { return record.firstShow; }
  void SetGDPRFirstShow(bool first);
  bool GetGDPRAgreeState() const { return record.agree; }
  void SetGDPRAgreeState(bool agree);

  // Reads the stored record (defaults when none) and stores it, so it exists after the first start.
  void Init();
  void Save();

  const GDPRConfirm& Record() const { return record; }

  void Awake() override { Init(); }

 private:
  GDPRConfirm record;
};

}  // namespace Qov
