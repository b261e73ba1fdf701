// The table reader: any text gives rows whose cells read back without failing.
#include <cstdint>

#include "data/tables/CSVReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size > 1 << 16) return 0;  // the reader is line-based; longer inputs only cost time
  for (const CSVRow& row : CSVReader::ReadText(fuzz::Text(data, size))) {
    for (const auto& [column, value] : row) {
      (void)value;
      (void)CSVReader::GetInt(row, column);
      (void)CSVReader::GetFloat(row, column);
      (void)CSVReader::GetString(row, column);
    }
  }
  return 0;
}
