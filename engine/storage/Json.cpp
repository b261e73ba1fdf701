#include "engine/storage/Json.h"

namespace engine {

std::optional<OrderedJson> JsonParse(std::string_view text, std::string* error) {
  try {
    return OrderedJson::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
