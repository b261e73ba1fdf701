#pragma once
// Making views, pop-ups and list items from the object templates named after their classes.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace qov_ui {

// The class name without its namespace ("game::UITipPause" -> "UITipPause").
std::string ShortClassName(const std::type_info& info);

// Puts a new object at its parent's origin with unit scale; with zeroSize its rectangle also
// becomes exactly the area between its anchors.
void PlaceCreated(engine::SceneObject* root, bool zeroSize);

// The template `name` (the short class name of T when empty) instantiated under parent, placed as
// above, and its T; null when the template is unknown or its root has no T.
template <class T>
T* InstantiateAs(engine::Transform* parent, std::string_view name, bool zeroSize) {
  const std::string path = name.empty() ? ShortClassName(typeid(T)) : std::string(name);
  engine::SceneObject* root = engine::Templates::Instantiate(path, parent);
  if (!root) return nullptr;
  PlaceCreated(root, zeroSize);
  return root->GetComponent<T>();
}

}  // namespace qov_ui
