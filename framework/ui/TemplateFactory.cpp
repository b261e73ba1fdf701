/*
 * Derives a template name from a C++ type and resets the placement of a newly made object.
 */
#include "framework/ui/TemplateFactory.h"

#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

namespace qov_ui {

std::string ShortClassName(const std::type_info& info) {
  std::string full(engine::DemangledTypeName(info));
  const size_t dot = full.rfind('.');
  // Cuts after the last dot, so "a.b.C" gives "C"; a name without one is kept whole.
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

void PlaceCreated(engine::SceneObject* root, bool zeroSize) {
  if (!root) return;
  engine::Transform& t = root->transform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  if (zeroSize) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) rect->SetSizeDelta({0, 0});
  }
}

}  // namespace qov_ui
