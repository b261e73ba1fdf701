// The level record reader: a record it accepts is one a board can hold.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/levels/LevelRecord.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Space and the codes 9 to 13, that is tab, line feed, vertical tab, form feed and carriage
// return, whatever the locale.
bool White(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The grid reader written plainly: rows on ",", cells on ";", each cell through ParseInt.
bool PlainGrid(std::string_view text, std::vector<int>& cells, std::vector<size_t>& rows) {
  size_t start = 0;
  // Equality lets the empty piece after a final comma be visited; start then becomes size + 1 and
  // the loop ends. Empty text gives true with no rows.
  while (start <= text.size()) {
    size_t end = std::min(text.find(',', start), text.size());
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    bool blank = true;
    for (char c : row) blank = blank && White(c);
    // Blank rows are skipped, not counted as empty: "1;2,,3" gives cells 1, 2, 3 and row counts 2,
    // 1.
    if (blank) continue;
    size_t count = 0, cell = 0;
    while (true) {
      size_t stop = std::min(row.find(';', cell), row.size());
      std::optional<int> v = LevelRecord::ParseInt(row.substr(cell, stop - cell));
      // Cells read before the bad one stay in the output, so the vectors mean something only when
      // the result is true.
      if (!v) return false;
      cells.push_back(*v);
      ++count;
      if (stop == row.size()) break;
      cell = stop + 1;
    }
    rows.push_back(count);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  {
    std::vector<int> fast, plain;
    std::vector<size_t> fastRows, plainRows;
    const bool a = LevelRecord::ReadFlatGrid(fuzz::Text(data, size), fast, fastRows);
    const bool b = PlainGrid(fuzz::Text(data, size), plain, plainRows);
    // Both readers must agree on acceptance, but their output is compared only when they accept.
    fuzz::Expect(a == b && (!a || (fast == plain && fastRows == plainRows)), "the grid reader reads as written");
  }
  std::optional<LevelInfo> record = LevelRecord::Read(fuzz::Text(data, size), "fuzz");
  if (!record) return 0;
  // Expect aborts on failure, so the field lookups below can rely on this size.
  fuzz::Expect(record->size() == LevelRecord::FieldCount, "nine fields");
  auto number = [&](int field) { return LevelRecord::ParseInt((*record)[static_cast<size_t>(field)]); };
  // The fallback lies outside the allowed range, so an unreadable number fails the same check: -1
  // where zero is legal, 0 where at least 1 is required.
  fuzz::Expect(number(LevelRecord::Number).value_or(-1) >= 0, "level number");
  const int columns = number(LevelRecord::Columns).value_or(0);
  fuzz::Expect(columns >= 1 && columns <= LevelRecord::kMaxColumns, "columns");
  const int rows = number(LevelRecord::Rows).value_or(0);
  fuzz::Expect(rows >= LevelRecord::kMinRows && rows <= LevelRecord::kMaxRows, "rows");
  const int balls = number(LevelRecord::Balls).value_or(0);
  fuzz::Expect(balls >= 1 && balls <= LevelRecord::kMaxBalls, "balls");
  const int target = number(LevelRecord::TargetScore).value_or(-1);
  fuzz::Expect(target >= 0 && target <= LevelRecord::kMaxTargetScore, "target score");
  std::optional<LevelGridInt> types = LevelRecord::ReadIntGrid((*record)[LevelRecord::TypeGrid]);
  std::optional<LevelGridInt> values = LevelRecord::ReadIntGrid((*record)[LevelRecord::ValueGrid]);
  // Both grids must have been read before their sizes are compared, and the lines below
  // dereference types on the strength of this check.
  fuzz::Expect(types && values && types->size() == values->size(), "grids of one shape");
  fuzz::Expect(types->size() <= static_cast<size_t>(LevelRecord::kMaxGridRows), "grid rows");
  for (const auto& row : *types) fuzz::Expect(row.size() == static_cast<size_t>(columns), "row width");
  return 0;
}
