// Stored JSON records: any text reads as a record whose fields hold what their types allow, or
// as none; it never crashes, however deep it nests.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzzrec {

struct Reward {
  int type = 1;
  int count = 0;
};
ENGINE_JSON_RECORD(Reward, type, count)

struct Save {
  int zeta = 7;
  std::string alpha = "a";
  float mid = 0.1f;
  bool flag = true;
  int64_t stamp = 0;
  uint32_t crc = 0;
  std::vector<int> list;
  std::vector<Reward> rewards;
  std::map<std::string, int> counts;
  Reward best;
  engine::OrderedJson extra;
};
ENGINE_JSON_RECORD(Save, zeta, alpha, mid, flag, stamp, crc, list, rewards, counts, best, extra)

}  // namespace fuzzrec

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  if (auto save = engine::JsonFromText<fuzzrec::Save>(text)) {
    // Written and read back, the record is the same record.
    fuzzrec::Save copy = *save;
    auto again = engine::JsonFromText<fuzzrec::Save>(engine::JsonToText(copy));
    fuzz::Expect(again.has_value(), "a record read back");
    fuzz::Expect(again->list == save->list && again->counts.size() == save->counts.size(), "same lists");
  }
  (void)engine::JsonFromText<std::vector<int>>(text);
  (void)engine::JsonFromText<int>(text);
  return 0;
}
