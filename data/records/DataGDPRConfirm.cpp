/*
 * Passes consent reads and writes on to the shared Qov::DataGDPRConfirm; while its instance is
 * null, reads see default values and writes are dropped.
 */
#include "data/records/DataGDPRConfirm.h"

namespace {

// Lives at file scope because Record returns a reference that must outlast the call.
const GDPRConfirm kDefaults{};

}  // namespace

void DataGDPRConfirm::Awake() { Qov::DataGDPRConfirm::Instance(); }

const GDPRConfirm& DataGDPRConfirm::Record() const {
  const Qov::DataGDPRConfirm* shared = Qov::DataGDPRConfirm::Instance();
  return shared ? shared->Record() : kDefaults;
}

bool DataGDPRConfirm::GetGDPRFirstShow() const { return Record().firstShow; }

bool DataGDPRConfirm::GetGDPRAgreeState() const { return Record().agree; }

void DataGDPRConfirm::SetGDPRFirstShow(bool firstShow) {
  if (Qov::DataGDPRConfirm* shared = Qov::DataGDPRConfirm::Instance()) shared->SetGDPRFirstShow(firstShow);
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
  if (Qov::DataGDPRConfirm* shared = Qov::DataGDPRConfirm::Instance()) shared->SetGDPRAgreeState(agree);
}
