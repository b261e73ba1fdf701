#pragma once
// Two small JSON helpers of the framework.
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/storage/Json.h"

// A property as a token: the object that holds it and its name. Without a parent it stands
// alone and cannot be renamed.
struct JsonProperty {
  ENGINE_STATIC_TYPE_NAME("JsonProperty")
  engine::OrderedJson* parent = nullptr;
  std::string name;
};

class JsonTokenExtensions {
  ENGINE_STATIC_TYPE_NAME("JsonTokenExtensions")

  // Text that, trimmed, is a braced object or bracketed array and parses. Parse errors are
  // written to the engine log.
  static bool IsValidJson(std::string_view text);

  // Replaces the property by one named newName with the same value, in the same place.
  // Throws std::logic_error("The parent is missing.") for a token without a parent.
  static void Rename(const JsonProperty& token, const std::string& newName);
};
