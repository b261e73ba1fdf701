/*
 * Checks the CSV reader from its parts up to whole tables. Text is split into lines, lines into
 * cells at the commas outside quotes, and cells are matched to header names by position and typed
 * as int, float or string. Most cases pass text straight to ReadText or to one of the splitters;
 * the last reads shipped tables through Read and compares the result with ReadText on the same
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/CSVReader.h"
#include "engine/storage/Files.h"
#include "tests/data/levels/DataTestSupport.h"

namespace {

using datatest::DataTest;

class CSVReaderTest : public DataTest {};

TEST_F(CSVReaderTest, HeaderAloneOrNothingGivesNoRows) {
  EXPECT_TRUE(CSVReader::ReadText("").empty());
  EXPECT_TRUE(CSVReader::ReadText("id,name").empty());
  EXPECT_TRUE(CSVReader::ReadText("id,name\n").empty());
  EXPECT_TRUE(CSVReader::ReadText("id,name\r\n\r\n").empty());
}

TEST_F(CSVReaderTest, CellsAreTypedAfterQuotesAndBackslashesGo) {
  // Quotes and backslashes go before the type is chosen, so \5 becomes the int 5. 2147483648 is
  // one more than a 32-bit int can hold; as a power of two it is exact as a float.
  const auto rows = CSVReader::ReadText(
      "id,price,name,quoted,slashed,neg,big,exp\n"
      "7,2.5,abc,\"x, y\",\\5,-3,2147483648,1e3\n");
  ASSERT_EQ(rows.size(), 1u);
  const CSVRow& r = rows[0];
  EXPECT_EQ(r.at("id"), CSVValue(int32_t{7}));
  EXPECT_EQ(r.at("price"), CSVValue(2.5f));
  EXPECT_EQ(r.at("name"), CSVValue(std::string("abc")));
  EXPECT_EQ(r.at("quoted"), CSVValue(std::string("x, y")));  // one cell, outer quotes gone
  EXPECT_EQ(r.at("slashed"), CSVValue(int32_t{5}));
  EXPECT_EQ(r.at("neg"), CSVValue(int32_t{-3}));
  EXPECT_EQ(r.at("big"), CSVValue(2147483648.0f));  // past 32 bits: a float
  EXPECT_EQ(r.at("exp"), CSVValue(1000.0f));
  EXPECT_EQ(CSVReader::GetInt(r, "id"), 7);
  // A float is not cut down to an int, while an int does read as a float and either kind of number
  // reads as text.
  EXPECT_EQ(CSVReader::GetInt(r, "price"), std::nullopt);
  EXPECT_EQ(CSVReader::GetFloat(r, "id"), 7.0f);
  EXPECT_EQ(CSVReader::GetString(r, "id"), "7");
  EXPECT_EQ(CSVReader::GetString(r, "name"), "abc");
  EXPECT_EQ(CSVReader::GetString(r, "missing"), std::nullopt);
}

TEST_F(CSVReaderTest, RowsSkippedAndColumnsMatchedByPosition) {
  const auto rows = CSVReader::ReadText(
      "a,b,c,a\n"
      ",1,2\n"          // empty first cell: skipped even with values after it
      "1,2\n"           // short line: the missing columns are absent
      "1,2,3,4,5,6\n"   // cells past the header are ignored; the second "a" overwrites the first
      "\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0].count("c"), 0u);
  // Four columns but three distinct names: "a" first gets 1 and then 4 from the fourth cell.
  EXPECT_EQ(rows[1].size(), 3u);
  EXPECT_EQ(CSVReader::GetInt(rows[1], "a"), 4);
  EXPECT_EQ(CSVReader::GetInt(rows[1], "c"), 3);
}

TEST_F(CSVReaderTest, EveryLineBreakKindReadsTheSame) {
  const auto lf = CSVReader::ReadText("id,v\n1,a\n2,b\n");
  for (const std::string text : {"id,v\r\n1,a\r\n2,b\r\n", "id,v\r1,a\r2,b", "id,v\n\r1,a\n\r2,b"}) {
    EXPECT_EQ(CSVReader::ReadText(text), lf);
  }
  ASSERT_EQ(lf.size(), 2u);
  // A carriage return and line feed pair is one break, so the two pairs enclose one empty line.
  // The splitter keeps it; skipping it is left to ReadText.
  EXPECT_EQ(CSVReader::SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

// The splitter leaves the quotes in its cells; ReadText removes them later. In "a,b",c only the
// second comma splits, and an empty line still gives one empty cell.
TEST_F(CSVReaderTest, QuotesDecideWhichCommasSplit) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  const std::vector<Case> cases = {
      {"a,b", {"a", "b"}},
      {"\"a,b\",c", {"\"a,b\"", "c"}},
      {"a,\"b,c\",\"d,e\"", {"a", "\"b,c\"", "\"d,e\""}},
      {"\"\"\"q\"\"\",x", {"\"\"\"q\"\"\"", "x"}},
      {",", {"", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCells(c.line), c.cells) << c.line;
}

TEST_F(CSVReaderTest, ShippedTablesRead) {
  for (const std::string name : {"Quest", "dailyQuest", "dailylogin", "iap"}) {
    SCOPED_TRACE(name);
    const auto path = CSVReader::TablePath(name);
    ASSERT_TRUE(path);
    const auto text = engine::Files::ReadText(*path);
    ASSERT_TRUE(text) << *path;
    const auto rows = CSVReader::Read(name);
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows, CSVReader::ReadText(*text));
  }
  lines.clear();
  EXPECT_TRUE(CSVReader::Read("NoSuchTable").empty());
  EXPECT_TRUE(Logged("CSVReader: no table NoSuchTable"));
  // A name with path parts gives no path at all, unlike an unknown plain name, for which Read logs
  // a line.
  EXPECT_FALSE(CSVReader::TablePath("../../etc/passwd"));
}

}  // namespace
