/*
 * Keeps a map from path to builder and runs a builder on request to make an object tree.
 * Instantiate notes the scene objects made meanwhile through the World's createdLog, so a build
 * that fails can have them destroyed. Nested builds chain their logs: when an inner build succeeds
 * its objects join the outer log, and a later failure of the outer build removes them too.
 */
#include "engine/core/Templates.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A function-local registry: registrations run from static initialisers in other files.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static auto* registry = new std::map<std::string, Templates::Builder, std::less<>>;
  return *registry;
}
// Notes the objects a builder creates, so a failed build can take them out again. A template
// built inside another's builder hands its objects on to the outer one when it succeeds.
class CreatedObjects {
 public:
  CreatedObjects() : outer_(std::exchange(detail::World::Get().createdLog, &created_)) {}
  ~CreatedObjects() { detail::World::Get().createdLog = outer_; }
  CreatedObjects(const CreatedObjects&) = delete;
  CreatedObjects& operator=(const CreatedObjects&) = delete;

  void Keep() {
    if (outer_) outer_->insert(outer_->end(), created_.begin(), created_.end());
    created_.clear();
  }
  // Runs newest first; an object whose Ref no longer yields a pointer is skipped.
  void Discard() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (SceneObject* o = it->Get()) DestroyImmediate(o);
    created_.clear();
  }

 private:
  std::vector<Ref<SceneObject>> created_;
  std::vector<Ref<SceneObject>>* outer_;
};

}  // namespace

bool Templates::Register(const std::string& path, Builder builder) {
  auto& r = Registry();
  if (r.count(path)) Log::Warning("Templates: \"" + path + "\" registered again; the new builder replaces the old");
  r[path] = std::move(builder);
  return true;
}

bool Templates::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (const auto& [path, builder] : Registry()) out.push_back(path);
  return out;
}

SceneObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto it = Registry().find(path);
  // A path registered with an empty function is treated as unknown.
  if (it == Registry().end() || !it->second) {
    Log::Error("Instantiate: no template \"" + std::string(path) + "\"");
    return nullptr;
  }
  // Copied, because a builder may register its own path again and so replace the stored function
  // while it runs.
  Builder builder = it->second;
  detail::CallGuard guard;
  Ref<SceneObject> root;
  {
    // The parent is set inside this scope, so the tree is already in place when the batch ends and
    // its components wake.
    AwakeBatch batch;
    CreatedObjects created;
    try {
      root = builder();
    } catch (const std::exception& e) {
      Log::Error("Instantiate: template \"" + std::string(path) + "\" failed: " + e.what());
      created.Discard();
      return nullptr;
    }
    if (!root) {
      Log::Error("Instantiate: template \"" + std::string(path) + "\" built nothing");
      created.Discard();
      return nullptr;
    }
    created.Keep();
    if (parent) root->transform().SetParent(parent, false);
  }
  return root.Get();
}

}  // namespace engine
