#pragma once
// Named scenes. A scene is a builder that makes its objects; loading one destroys every root
// object not marked DontDestroyOnLoad and then runs the builder (components wake after the
// whole scene is built).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder builder);  // replaces an earlier one
  static bool Has(std::string_view name);
  // Takes effect at the end of the current frame; a later call in the same frame wins.
  // An unknown name is logged and ignored.
  static void LoadScene(const std::string& name);
  // At once; false (logged) for an unknown name.
  static bool LoadSceneImmediate(const std::string& name);
  static const std::string& ActiveSceneName();
  static bool LoadPending();
  static std::vector<SceneObject*> GetRootObjects();

  // Called after each load, with the scene's name.
  static uint64_t AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  static void RemoveSceneLoadedListener(uint64_t id);
};

}  // namespace engine
