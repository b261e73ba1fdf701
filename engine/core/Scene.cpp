/*
 * Maps scene names to builder functions and swaps the live objects when a scene is loaded.
 * LoadScene only records a name; ProcessPendingSceneLoad later hands it to LoadSceneImmediate,
 * which destroys the old roots, runs the builder and then tells the listeners. ResetScenes forgets
 * the pending and active names but keeps builders and listeners.
 */
#include "engine/core/Scene.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneGraph.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::string active;
  std::optional<std::string> pending;
  std::vector<std::pair<uint64_t, std::function<void(const std::string&)>>> loadedListeners;
  uint64_t nextListenerId = 1;
};

SceneState& State() {
  static SceneState* s = new SceneState;
  return *s;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { State().builders[name] = std::move(builder); }

bool SceneManager::Has(std::string_view name) {
  const auto& b = State().builders;
  return b.find(name) != b.end();
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("LoadScene: scene \"" + name + "\" is not registered");
    return;
  }
  State().pending = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
  SceneState& s = State();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("LoadScene: scene \"" + name + "\" is not registered");
    return false;
  }
  Builder builder = it->second;  // the builder may register scenes itself
  detail::CallGuard guard;
  detail::World::Get().DestroyAllObjects(false);
  // Set before the builder runs, so the builder and the Awake calls already see the new name.
  s.active = name;
  if (builder) {
    // Closes before the listeners are called, so they meet components that have woken. If the
    // builder throws, the objects it had made stay and wake too.
    AwakeBatch batch;
    try {
      builder();
    } catch (const std::exception& e) {
      Log::Error("LoadScene: building \"" + name + "\" failed: " + e.what());
    }
  }
  // Copied because a listener may add or remove listeners; one removed during this round is still
  // called in it.
  auto listeners = s.loadedListeners;
  for (auto& [id, fn] : listeners) fn(name);
  return true;
}

const std::string& SceneManager::ActiveSceneName() { return State().active; }

bool SceneManager::LoadPending() { return State().pending.has_value(); }

std::vector<SceneObject*> SceneManager::GetRootObjects() {
  std::vector<SceneObject*> out;
  for (Transform* t : detail::RootTransforms()) out.push_back(t->gameObject());
  return out;
}

uint64_t SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  SceneState& s = State();
  s.loadedListeners.emplace_back(s.nextListenerId, std::move(fn));
  return s.nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(uint64_t id) {
  auto& l = State().loadedListeners;
  std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

namespace detail {

void ProcessPendingSceneLoad() {
  SceneState& s = State();
  if (!s.pending) return;
  std::string name = std::move(*s.pending);
  // Cleared before loading, so a LoadScene made by the builder or a listener stays pending for the
  // next call.
  s.pending.reset();
  SceneManager::LoadSceneImmediate(name);
}

void ResetScenes() {
  State().pending.reset();
  State().active.clear();
}

}  // namespace detail
}  // namespace engine
