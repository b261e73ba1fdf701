#pragma once
// Object templates by resource path ("Game/Brick/NewBrick11"). A builder makes the object tree
// with its components and returns the root; each class with a template registers it from its own
// file:
//   static SceneObject* BuildNewBrick11() { ... }
//   ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick11", BuildNewBrick11);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneGraph.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<SceneObject*()>;

  // A second registration of a path replaces the first, with a log line.
  static bool Register(const std::string& path, Builder builder);
  static bool Has(std::string_view path);
  static std::vector<std::string> Paths();  // sorted
  // The built root, put under parent with its local values kept; its components wake inside this
  // call once the whole tree exists. Unknown path: a log line and null.
  static SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

inline SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr) {
  return Templates::Instantiate(path, parent);
}

// The root's component T (null when the path is unknown or the root has none).
template <class T>
T* Instantiate(std::string_view path, Transform* parent = nullptr) {
  SceneObject* root = Templates::Instantiate(path, parent);
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)
#define ENGINE_REGISTER_TEMPLATE(path, builder)                                          \
  namespace {                                                                            \
  [[maybe_unused]] const bool ENGINE_DETAIL_CONCAT(engineTemplateRegistered_, __LINE__) = \
      ::engine::Templates::Register(path, builder);                                      \
  }
