/*
 * Checks whether text is a JSON object or array, and renames a property by rebuilding the object
 * that holds it.
 */
#include "framework/core/JsonTokenExtensions.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool JsonTokenExtensions::IsValidJson(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Blank text is empty by now, and front() on an empty view is undefined. The shortest text that
  // can pass is {} or [].
  if (text.size() < 2) return false;
  const bool object = text.front() == '{' && text.back() == '}';
  const bool array = text.front() == '[' && text.back() == ']';
  if (!object && !array) return false;
  try {
    std::string error;
    if (engine::JsonParse(text, &error)) return true;
    engine::Log::Write(error);
  } catch (const std::exception& e) {
    engine::Log::Write(std::string("JsonTokenExtensions.IsValidJson: ") + e.what());
  }
  return false;
}

void JsonTokenExtensions::Rename(const JsonProperty& token, const std::string& newName) {
  engine::OrderedJson* parent = token.parent;
  if (!parent || !parent->is_object() || !parent->contains(token.name)) throw std::logic_error("The parent is missing.");
  if (newName == token.name) return;
  if (parent->contains(newName))
    throw std::logic_error("Can not add property " + newName + " to the object. Property with the same name already exists.");
  // Adding the new key to the existing object would put it last. Moving the entries over in turn
  // keeps the place: a, b, c with b renamed to x becomes a, x, c.
  engine::OrderedJson renamed = engine::OrderedJson::object();
  for (auto it = parent->begin(); it != parent->end(); ++it)
    renamed[it.key() == token.name ? newName : it.key()] = std::move(it.value());
  *parent = std::move(renamed);
}
