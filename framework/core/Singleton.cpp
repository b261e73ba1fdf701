/*
 * Keeps the quit state that the Singleton template shares across manager types: one quitting flag,
 * plus the list of per-type flags to clear. The first registration hooks the main loop. The
 * Shutdown hook raises the shared flag, which makes Instance() refuse to create anything, and the
 * WorldReset hook lowers it together with the registered flags. The log helpers sit here so that
 * the template needs no logging header.
 */
#include "framework/core/Singleton.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

namespace qov_detail {
namespace {

struct QuitState {
  std::mutex mutex;
  std::atomic<bool> quitting{false};
  std::vector<std::atomic<bool>*> flags;
  bool hooked = false;
};

QuitState& State() {
  static QuitState* s = new QuitState;  // outlives every static manager flag
  return *s;
}

}  // namespace

bool ApplicationQuitting() { return State().quitting.load(); }

void RegisterSingletonFlag(std::atomic<bool>* resetFlag) {
  QuitState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Tested under the mutex, so the hooks go in once however many manager types register.
  if (!s.hooked) {
    s.hooked = true;
    // Shutdown hooks run after OnApplicationQuit and before the objects are destroyed.
    engine::MainLoop::AddHook(engine::LoopPhase::Shutdown, [] { State().quitting.store(true); });
    // A reset world is a new run: managers may be made again.
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
      QuitState& st = State();
      std::lock_guard<std::mutex> l(st.mutex);
      st.quitting.store(false);
      for (std::atomic<bool>* f : st.flags) f->store(false);
    });
  }
  // Registering the same flag twice keeps one entry. The pointer is kept for later resets, so the
  // flag must stay valid; the template passes a static member.
  if (std::find(s.flags.begin(), s.flags.end(), resetFlag) == s.flags.end()) s.flags.push_back(resetFlag);
}

void LogSingletonQuitting(std::string_view typeName) {
  engine::Log::Warning("[Singleton] Instance '" + std::string(typeName) +
                       "' already destroyed on application quit. Won't create again - returning null.");
}

void LogSingletonDuplicate() {
  engine::Log::Error(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
      "scene might fix it.");
}

void LogSingletonCreated(std::string_view typeName, const engine::SceneObject* object) {
  engine::Log::Write("[Singleton] An instance of " + std::string(typeName) + " is needed in the scene, so '" +
                     object->ToString() + "' was created with DontDestroyOnLoad.");
}

void LogSingletonAdopted(const engine::SceneObject* object) {
  engine::Log::Write("[Singleton] Using instance already created: " + object->name());
}

}  // namespace qov_detail
