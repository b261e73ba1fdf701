// The chapter-update manifest as the game reads it: a list of entries, or nothing.
#include <cstdint>
#include <vector>

#include "engine/storage/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The manifest entry's form (the game's own record lives with its manager).
struct AssetItem {
  int32_t id = 0;
  std::string file;
  int32_t version = 1;
  uint32_t crc = 0;
};
ENGINE_JSON_RECORD(AssetItem, id, file, version, crc)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string error;
  std::optional<engine::OrderedJson> json = engine::JsonParse(fuzz::Text(data, size), &error);
  if (!json) return 0;
  try {
    std::vector<AssetItem> items;
    engine::json_detail::ReadValue(*json, items);
    for (const AssetItem& item : items) fuzz::Expect(item.file.size() <= size, "file name from the text");
  } catch (const std::exception&) {
  }
  return 0;
}
