/*
 * Holds two process-wide answers, an atomic ready flag and a mutex-guarded event sender, behind
 * static functions. Either setter first makes sure a world-reset hook is registered, and that hook
 * puts both back to their initial state.
 */
#include "services/analytics/ServicesHooks.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/MainLoop.h"

namespace Qov {
namespace {

std::atomic<bool> firebaseReady{false};
std::mutex senderMutex;
AttributionEvents::Sender& TheSender() {
  static AttributionEvents::Sender sender;
  return sender;
}

// A new world has a chain that has not started yet.
void EnsureResetHook() {
  // The static initialiser runs once, and the comma expression makes it true whatever AddHook
  // returns, so repeated setter calls add a single hook.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
                                firebaseReady.store(false);
                                std::lock_guard<std::mutex> lock(senderMutex);
                                TheSender() = nullptr;
                              }),
                              true);
  (void)hooked;
}

}  // namespace

bool ServicesChainState::FirebaseReady() { return firebaseReady.load(); }

void ServicesChainState::SetFirebaseReady(bool ready) {
  EnsureResetHook();
  firebaseReady.store(ready);
}

void AttributionEvents::SetSender(Sender sender) {
  EnsureResetHook();
  std::lock_guard<std::mutex> lock(senderMutex);
  TheSender() = std::move(sender);
}

bool AttributionEvents::HasSender() {
  std::lock_guard<std::mutex> lock(senderMutex);
  return static_cast<bool>(TheSender());
}

bool AttributionEvents::SetEvent(std::string_view eventName) {
  Sender sender;
  {
    // The sender is copied under the lock and called after it is released; otherwise a sender that
    // calls SetSender or HasSender would block on the mutex its own thread holds.
    std::lock_guard<std::mutex> lock(senderMutex);
    sender = TheSender();
  }
  if (!sender) return false;
  sender(std::string(eventName));
  return true;
}

}  // namespace Qov
