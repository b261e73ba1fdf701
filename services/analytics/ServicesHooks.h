#pragma once
// The two things analytics reads of neighbours that come later: the start-up chain's answer from
// Firebase's dependency check, and the attribution component that takes the first-time events.
// Until they exist the answers are those of a chain that has not started: Firebase not ready,
// and no attribution component, so its events are skipped.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace Qov {

class ServicesChainState {
  ENGINE_STATIC_TYPE_NAME("Qov.ServicesChainState")

  // Firebase's dependency check passed (the chain sets it when Firebase answers).
  static bool FirebaseReady();
  static void SetFirebaseReady(bool ready);
};

class AttributionEvents {
  ENGINE_STATIC_TYPE_NAME("Qov.AttributionEvents")

  // The attribution component installs its sender when it wakes and removes it (empty) when it
  // goes; a world reset removes it too.
  using Sender = std::function<void(const std::string& eventName)>;
  static void SetSender(Sender sender);
  static bool HasSender();
  // Sends through the installed component; false (nothing sent) when there is none.
  static bool SetEvent(std::string_view eventName);
};

}  // namespace Qov
