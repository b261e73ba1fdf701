/*
 * Converts between editor pages and level text, and makes random and picture levels in the same
 * form. Type, value and colour are parallel grids: cells joined by semicolons, rows by a comma and
 * a line break. RecordPage writes one page, JoinLevelText puts the pages behind a header divided
 * by bars, and CutIntoPages splits the grids into pages again. The first page is
 * kFirstPageSkippedRows shorter than the board, and writing and cutting must agree on that.
 * Nothing is kept between calls except constant tables.
 */
#include "tools/editor/EditorLevelText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/MemberManager.h"

namespace {

constexpr const char* kRowBreak = ",\n";
constexpr const char* kEmptyCell = "0";
// Random-mode values: 50 and up to 7 either way.
constexpr int kRandomValueMiddle = 50;
constexpr int kRandomValueSpread = 7;
// The extra-ball prop carries no value.
constexpr int kExtraBallCode = 6;
// Picture levels: 100 balls, target 1000, values 5 x (2..6), alpha below 0.9 is empty.
constexpr const char* kPictureHead = "1|1|";
constexpr int kPictureBalls = 100;
constexpr int kPictureTarget = 1000;
constexpr int kPictureValueStep = 5;
constexpr float kOpaqueAlpha = 0.9f;
// At most this many separators are taken off the end of a page text.
constexpr size_t kMaxTrim = 1000;

// Three columns give "0;0;0"; a count of zero or less gives an empty string.
std::string EmptyRow(int columnCount) {
  std::string row;
  for (int c = 0; c < columnCount; ++c) row += c == 0 ? kEmptyCell : std::string(";") + kEmptyCell;
  return row;
}

std::string Join(const std::vector<std::string>& parts, std::string_view glue) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += glue;
    out += parts[i];
  }
  return out;
}

// Strips separators from the end until a digit is reached, so "1;0,\n" becomes "1;0".
void TrimTrailingNonDigits(std::string& text) {
  size_t taken = 0;
  while (!text.empty() && taken < kMaxTrim && (text.back() < '0' || text.back() > '9')) {
    text.pop_back();
    ++taken;
  }
}

// Rows s .. s + count - 1 of a grid joined by ",\n" after the filler.
std::string PageOf(const std::string& filler, const std::vector<std::string>& rows, size_t s, size_t count) {
  std::vector<std::string> part(rows.begin() + static_cast<long>(s), rows.begin() + static_cast<long>(s + count));
  return filler + Join(part, kRowBreak);
}

}  // namespace

// The search starts at 1 because index 0 is also the answer for a column count that matches no
// size.
int EditorLevelText::GetBoardSizeIndex(int columnCount) {
  for (size_t i = 1; i < kBoardSizes.size(); ++i)
    if (kBoardSizes[i].columns == columnCount) return static_cast<int>(i);
  return 0;
}

// An unknown width gives a default-built size; PictureLevelText recognises that by its zero
// columns.
EditorBoardSize EditorLevelText::GetColNRow(int width) {
  for (const EditorBoardSize& s : kBoardSizes)
    if (s.columns == width) return {s.rows, s.columns};
  return {};
}

// Collects digits from the whole name, not just one run, so "level12_3" reads as 123. A name
// without digits gives no number.
std::optional<int> EditorLevelText::LevelNumberOf(std::string_view name) {
  std::string digits;
  for (char c : name)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return std::nullopt;
  return LevelRecord::ParseInt(digits);
}

std::optional<int> EditorLevelText::ReadInt(std::string_view text) { return LevelRecord::ParseInt(text); }

// Writes one page as three grids. The first page is always written, without its skipped rows but
// with its empty ones. A later page drops its empty rows, and one that holds nothing gives no page
// at all.
std::optional<EditorPageText> EditorLevelText::RecordPage(const std::vector<std::vector<EditorHeldCell>>& rows,
                                                          bool firstPage) {
  auto rowHolds = [](const std::vector<EditorHeldCell>& row) {
    return std::any_of(row.begin(), row.end(), [](const EditorHeldCell& c) { return c.held; });
  };
  if (!firstPage && std::none_of(rows.begin(), rows.end(), rowHolds)) return std::nullopt;
  EditorPageText page;
  const size_t top = rows.empty() ? 0 : rows.size() - 1;
  bool topLeftOut = false;
  for (size_t r = firstPage ? kFirstPageSkippedRows : 0; r < rows.size(); ++r) {
    if (!firstPage && !rowHolds(rows[r])) {
      // Remembers that the last row was dropped, because the row written before it has already
      // added its row break.
      if (r == top) topLeftOut = true;
      continue;
    }
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const EditorHeldCell& cell = rows[r][c];
      const char* glue = c == 0 ? "" : ";";
      page.type += glue + (cell.held ? std::to_string(cell.type) : std::string(kEmptyCell));
      page.value += glue + (cell.held ? std::to_string(cell.rank) : std::string(kEmptyCell));
      page.color += glue + (cell.held ? cell.color : std::string(kEmptyCell));
    }
    // The break depends on the row's index in the list, so every written row except the last of
    // the board gets one.
    if (r != top) {
      page.type += kRowBreak;
      page.value += kRowBreak;
      page.color += kRowBreak;
    }
  }
  // Removes the break left hanging by a dropped last row: with rows "1" and "2" written and the
  // third empty, "1,\n2,\n" becomes "1,\n2".
  if (topLeftOut && page.type.size() >= 2) {
    TrimTrailingNonDigits(page.type);
    TrimTrailingNonDigits(page.value);
  }
  return page;
}

// Splits the three grids into pages of board height, led by the type grid: its row count decides
// how many pages there are, and missing value or colour rows are filled with empty ones. The
// optional typeRows receives that row count.
std::vector<EditorPageText> EditorLevelText::CutIntoPages(std::string_view typeGrid, std::string_view valueGrid,
                                                          std::string_view colorGrid, int rowCount, int columnCount,
                                                          int* typeRows) {
  const std::vector<std::string> types = DataLevelManager::SplitStrAndChangeToListString2(typeGrid);
  std::vector<std::string> values = DataLevelManager::SplitStrAndChangeToListString2(valueGrid);
  std::vector<std::string> colors = DataLevelManager::SplitStrAndChangeToListString2(colorGrid);
  const size_t n = types.size();
  const size_t f = static_cast<size_t>(std::max(0, rowCount - kFirstPageSkippedRows));
  // At least 1, since the page count divides by it.
  const size_t rows = static_cast<size_t>(std::max(1, rowCount));
  // Rounds up so a partly filled last page still counts. With f = 8, rows = 10 and n = 25 this is
  // 1 + 26 / 10 = 3 pages, of 8, 10 and 7 rows. A level that fits the first page, even an empty
  // one, gives one page.
  const size_t pageCount = n <= f ? 1 : 1 + (n - f + rows - 1) / rows;
  if (typeRows) *typeRows = static_cast<int>(n);
  engine::Log::Write("rowcount " + std::to_string(n));
  engine::Log::Write("pagecount " + std::to_string(pageCount));
  // Missing value rows read as empty cells too, so a short value grid cannot cut a page.
  while (values.size() < n) values.push_back(EmptyRow(columnCount));
  std::vector<EditorPageText> pages;
  size_t s = 0;
  for (size_t p = 0; p < pageCount; ++p) {
    const size_t count = p == 0 ? std::min(n, f) : std::min(rows, n - s);
    // A level shorter than the first page gets empty rows in front, so its own rows end the page:
    // 3 rows with f = 8 follow 5 empty ones. Later pages are not padded.
    std::string filler;
    if (p == 0)
      for (size_t e = count; e < f; ++e) filler += EmptyRow(columnCount) + kRowBreak;
    while (colors.size() < s + count) colors.push_back(EmptyRow(columnCount));
    // By now each grid has at least s + count rows, which the iterator range in PageOf relies on.
    pages.push_back({PageOf(filler, types, s, count), PageOf(filler, values, s, count), PageOf(filler, colors, s, count)});
    s += count;
  }
  return pages;
}

// Builds the cache's level text: a header, then the three grids, each closed by a bar. A colourful
// level with 11 columns, 12 rows, 50 balls and score 300 starts "1|1|11|12|50|300|". The score is
// copied as typed, without a check here.
std::string EditorLevelText::JoinLevelText(bool colorful, int columnCount, int rowCount, int ballCount,
                                           std::string_view scoreText, const std::vector<EditorPageText>& pages) {
  std::vector<std::string> types, values, colors;
  for (const EditorPageText& p : pages) {
    types.push_back(p.type);
    values.push_back(p.value);
    colors.push_back(p.color);
  }
  // The number field is a single character, which OutputLevelText counts on when it swaps in the
  // real number.
  std::string text = "1|";
  text += colorful ? "1|" : "0|";
  text += std::to_string(columnCount) + "|" + std::to_string(rowCount) + "|" + std::to_string(ballCount) + "|";
  text += std::string(scoreText) + "|\n\n";
  text += Join(types, kRowBreak) + "|\n\n";
  text += Join(values, kRowBreak) + "|\n\n";
  text += Join(colors, kRowBreak) + "|";
  return text;
}

// Replaces just the first character, so "1|0|9" with number 25 becomes "25|0|9". An empty cache
// text gives the number alone.
std::string EditorLevelText::OutputLevelText(std::string_view cacheText, int number) {
  return std::to_string(number) + std::string(cacheText.empty() ? cacheText : cacheText.substr(1));
}

// Reduces a level to its type and value grids, without header or colours and without the first
// kModeSkippedRows rows. Gives nothing when fields are missing or no type row would be left.
std::optional<std::string> EditorLevelText::ModeText(std::string_view cacheText, int number) {
  const LevelInfo fields = LevelRecord::Split(OutputLevelText(cacheText, number));
  if (fields.size() <= LevelRecord::ValueGrid) return std::nullopt;
  LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::TypeGrid]);
  LevelGridText values = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::ValueGrid]);
  if (types.size() <= static_cast<size_t>(kModeSkippedRows)) return std::nullopt;
  types.erase(types.begin(), types.begin() + kModeSkippedRows);
  // The value grid may have fewer rows than the type grid, so the cut is limited to what it has.
  values.erase(values.begin(), values.begin() + std::min<long>(kModeSkippedRows, static_cast<long>(values.size())));
  return DataLevelManager::MergeListStringToStr(types) + "|\n\n" + DataLevelManager::MergeListStringToStr(values);
}

// Estimates a score from the number of filled value cells. Position k in the weight list is worth
// 10 x k x k points, and the weighted points are scaled by the cell count over the weighted sum of
// k. With the easiest list the points come to 82 and the sum to 2.6, so 30 cells give 82 x 30 /
// 2.6 = 946 after rounding down. A difficulty without its own list uses the easiest one.
int EditorLevelText::GetTargetScore(int difficult, std::string_view cacheText) {
  static const std::map<int, std::vector<float>> kWeights = {
      {2, {0.1f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f}},
      {3, {0, 0.1f, 0.2f, 0.2f, 0.15f, 0.1f, 0.1f, 0.1f, 0.05f}},
      {4, {0, 0.05f, 0.1f, 0.15f, 0.15f, 0.2f, 0.1f, 0.1f, 0.1f, 0.05f}},
      {5, {0, 0, 0, 0.15f, 0.15f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f}},
  };
  static const std::vector<float> kEasiest = {0.2f, 0.3f, 0.3f, 0.1f, 0.1f};
  auto found = kWeights.find(difficult);
  const std::vector<float>& w = found == kWeights.end() ? kEasiest : found->second;
  const LevelInfo fields = LevelRecord::Split(cacheText);
  int n = 0;
  // A text with too few fields leaves the count at 0, and so the score.
  if (fields.size() > LevelRecord::ValueGrid)
    for (const auto& row : DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::ValueGrid]))
      for (const std::string& cell : row)
        if (cell != "0") ++n;
  float t = 0, weight = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const float k = static_cast<float>(i + 1);
    t += w[i] * (10.0f * k * k);
    weight += w[i] * k;
  }
  const float share = static_cast<float>(n) / weight;
  const int estimate = static_cast<int>(std::floor(t * share));
  engine::Log::Write("targetscore " + std::to_string(difficult) + " = " + std::to_string(estimate));
  return estimate;
}

// A bag is a list of codes to draw from evenly, so repeats set the odds. Kind 0 has one 0, five 1s
// and one each of 2 to 6, 11 codes in all, making a plain 1 come up 5 times in 11. Kinds out of
// range use the nearest bag.
const std::vector<int>& EditorLevelText::RandomBag(int kind) {
  auto bag = [](int empty, int plain) {
    std::vector<int> codes(static_cast<size_t>(empty), 0);
    codes.insert(codes.end(), static_cast<size_t>(plain), 1);
    for (int code = 2; code <= kExtraBallCode; ++code) codes.push_back(code);
    return codes;
  };
  static const std::array<std::vector<int>, kRandomKinds> kBags = {bag(1, 5), bag(2, 5), bag(1, 8), bag(4, 5), bag(5, 9)};
  return kBags[static_cast<size_t>(std::clamp(kind, 0, kRandomKinds - 1))];
}

// An empty cell is "0" in all three grids, so one text serves for each. A board no taller than the
// skipped rows gives empty text.
EditorPageText EditorLevelText::EmptyFirstPage(int rowCount, int columnCount) {
  std::vector<std::string> rows(static_cast<size_t>(std::max(0, rowCount - kFirstPageSkippedRows)), EmptyRow(columnCount));
  const std::string grid = Join(rows, kRowBreak);
  return {grid, grid, grid};
}

// Draws a full-height page, since it is used behind the empty first page. Colours all stay "0".
EditorPageText EditorLevelText::RandomPage(int kind, int rowCount, int columnCount) {
  const std::vector<int>& bag = RandomBag(kind);
  std::vector<int> stored;
  std::vector<std::string> types, values, colors;
  for (int r = 0; r < rowCount; ++r) {
    std::vector<std::string> t, v, c;
    for (int col = 0; col < columnCount; ++col) {
      const int code = bag[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bag.size())))];
      // The upper bound of Range is exclusive, hence the + 1: values run from 43 to 57.
      const int candidate = kRandomValueMiddle + engine::Random::Range(-kRandomValueSpread, kRandomValueSpread + 1);
      int value = candidate;
      // The first kRandomValueCount cells fill a pool with their values and later cells pick from
      // it, which limits how many different values a page shows.
      if (static_cast<int>(stored.size()) < kRandomValueCount) stored.push_back(candidate);
      else value = stored[static_cast<size_t>(engine::Random::Range(0, kRandomValueCount))];
      // Runs after the pool step, so a cell that ends up with value 0 has still given its number
      // to the pool.
      if (code == 0 || code == kExtraBallCode) value = 0;
      t.push_back(std::to_string(code));
      v.push_back(std::to_string(value));
      c.push_back(kEmptyCell);
    }
    types.push_back(Join(t, ";"));
    values.push_back(Join(v, ";"));
    colors.push_back(Join(c, ";"));
  }
  return {Join(types, kRowBreak), Join(values, kRowBreak), Join(colors, kRowBreak)};
}

// Makes a one-page level from a picture, one pixel per cell. The width must be that of a board
// size and the buffer must hold four bytes per pixel, or there is no level.
std::optional<std::string> EditorLevelText::PictureLevelText(int width, int height, const std::vector<uint8_t>& rgba) {
  const EditorBoardSize size = GetColNRow(width);
  if (size.columns == 0 || height < 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    engine::Log::Error("图片大小不匹配");
    return std::nullopt;
  }
  const int levelRows = size.rows - kFirstPageSkippedRows;
  std::map<std::string, int> valueOf;
  std::vector<std::string> types, values, colors;
  for (int k = 0; k < levelRows; ++k) {
    // The first rows stay empty below the picture. Pixel rows beyond the page are cut off, and
    // cells above a low picture stay empty.
    const int y = k - kFirstPageSkippedRows;  // from the picture's bottom
    std::vector<std::string> t, v, c;
    for (int x = 0; x < size.columns; ++x) {
      std::string color = kEmptyCell;
      if (y >= 0 && y < height) {
        const size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // On the byte scale the limit falls between 229, which is empty, and 230, which is filled.
        if (static_cast<float>(rgba[at + 3]) / 255.0f >= kOpaqueAlpha)
          color = HexOf(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f);
      }
      const bool filled = color != kEmptyCell;
      // A value is drawn once per colour, from 10 to 30 in steps of 5, so cells of the same colour
      // share it.
      if (filled && !valueOf.count(color)) valueOf[color] = kPictureValueStep * engine::Random::Range(2, 7);
      t.push_back(filled ? "1" : kEmptyCell);
      v.push_back(filled ? std::to_string(valueOf[color]) : std::string(kEmptyCell));
      c.push_back(color);
    }
    types.push_back(Join(t, ";"));
    values.push_back(Join(v, ";"));
    colors.push_back(Join(c, ";"));
  }
  std::string text = kPictureHead + std::to_string(size.columns) + "|" + std::to_string(size.rows) + "|" +
                     std::to_string(kPictureBalls) + "|" + std::to_string(kPictureTarget) + "|\n\n";
  text += Join(types, kRowBreak) + "|\n\n" + Join(values, kRowBreak) + "|\n\n" + Join(colors, kRowBreak);
  return text;
}

// Translates each type code through the member manager and joins the cells again. Every row ends
// with a plain comma, the last one too. Unreadable cells are translated as 0, and without a
// manager all codes become 0.
std::string EditorLevelText::ReplaceBrickType(std::string_view strtype) {
  MemberManager* members = MemberManager::Instance();
  std::string out;
  for (const auto& row : DataLevelManager::SplitStrAndChangeToListString(strtype)) {
    for (size_t c = 0; c < row.size(); ++c) {
      const int old = LevelRecord::ParseInt(row[c]).value_or(0);
      out += std::to_string(members ? members->TraslateTypeFromOldVersion(old) : 0);
      out += c + 1 == row.size() ? "," : ";";
    }
  }
  return out;
}

// Text that is no number does not equal 0, so it makes the row count as filled. A row without
// cells counts as empty.
bool EditorLevelText::CheckEmptyRow(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return LevelRecord::ParseInt(c) == 0; });
}

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5, then 128, written
// "80". The buffer has room for the six digits and the terminator.
std::string EditorLevelText::HexOf(float r, float g, float b) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
  return buf;
}
