#pragma once
// Static type names for log lines and singleton object names. Names carry the namespace in dotted
// form where the class has one ("Qov.AssetDownloader").
#include <string_view>
#include <typeinfo>

// Inside the body of a class derived from engine::Object (components, scene objects): gives
// StaticTypeName() and overrides the virtual TypeName(). Leaves the access at public.
#define ENGINE_TYPE_NAME(literal)                                                  \
 public:                                                                           \
  static constexpr std::string_view StaticTypeName() { return literal; }          \
  std::string_view TypeName() const override { return literal; }                  \
                                                                                   \
 public:

// For plain classes (records, helpers) that are not engine objects: the static name only, so
// aggregates stay aggregates.
#define ENGINE_STATIC_TYPE_NAME(literal)                                           \
 public:                                                                           \
  static constexpr std::string_view StaticTypeName() { return literal; }          \
                                                                                   \
 public:

namespace engine {

// The static name of T (T must declare one with either macro).
template <class T>
constexpr std::string_view TypeNameOf() {
  return T::StaticTypeName();
}

// Readable name of a C++ type from RTTI ("game::UIHome" becomes "game.UIHome"); the fallback for
// classes that did not declare a name. The returned view lives for the whole run.
std::string_view DemangledTypeName(const std::type_info& info);

}  // namespace engine
