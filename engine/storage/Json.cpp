/*
 * Measures nesting on the raw text before the parser builds any tree, then turns the parser's
 * exceptions into an empty result with a message.
 */
#include "engine/storage/Json.h"

namespace engine {
namespace {

// Deepest nesting of arrays and objects, counted outside strings; stops once past the cap.
int NestingDepth(std::string_view text, int cap) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and expose its
      // brackets to the count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With cap 64, the 65th open level returns 65 at once.
      if (++depth > deepest && (deepest = depth) > cap) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closers can take this below zero; the parser rejects such text.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<OrderedJson> JsonParse(std::string_view text, std::string* error) {
  if (NestingDepth(text, kJsonMaxDepth) > kJsonMaxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return OrderedJson::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
