// The level record reader: a record it accepts is one a board can hold.
#include <cstdint>

#include "data/levels/LevelRecord.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::optional<LevelInfo> record = LevelRecord::Read(fuzz::Text(data, size), "fuzz");
  if (!record) return 0;
  fuzz::Expect(record->size() == LevelRecord::FieldCount, "nine fields");
  auto number = [&](int field) { return LevelRecord::ParseInt((*record)[static_cast<size_t>(field)]); };
  fuzz::Expect(number(LevelRecord::Number).value_or(-1) >= 0, "level number");
  const int columns = number(LevelRecord::Columns).value_or(0);
  fuzz::Expect(columns >= 1 && columns <= LevelRecord::kMaxColumns, "columns");
  const int rows = number(LevelRecord::Rows).value_or(0);
  fuzz::Expect(rows >= LevelRecord::kMinRows && rows <= LevelRecord::kMaxRows, "rows");
  const int balls = number(LevelRecord::Balls).value_or(0);
  fuzz::Expect(balls >= 1 && balls <= LevelRecord::kMaxBalls, "balls");
  const int target = number(LevelRecord::TargetScore).value_or(-1);
  fuzz::Expect(target >= 0 && target <= LevelRecord::kMaxTargetScore, "target score");
  std::optional<LevelGridInt> types = LevelRecord::ReadIntGrid((*record)[LevelRecord::TypeGrid], true);
  std::optional<LevelGridInt> values = LevelRecord::ReadIntGrid((*record)[LevelRecord::ValueGrid], true);
  fuzz::Expect(types && values && types->size() == values->size(), "grids of one shape");
  fuzz::Expect(types->size() <= static_cast<size_t>(LevelRecord::kMaxGridRows), "grid rows");
  for (const auto& row : *types) fuzz::Expect(row.size() == static_cast<size_t>(columns), "row width");
  return 0;
}
