#pragma once
// The consent record and the services' manager of it. The game's own consent manager stores the
// same record under the same key, and both write the same JSON text
// ({"firstShow":true,"agree":true}), so there is one record with two managers; the last writer
// decides what is stored.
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
