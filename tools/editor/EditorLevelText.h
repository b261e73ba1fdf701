#pragma once
// The editor's level texts without any scene: the board sizes, the page texts and how a level
// text is cut into pages and joined again, the output and mode files, the target-score estimate,
// the random mode's rows and the picture levels.
//   std::vector<EditorPageText> pages = EditorLevelText::CutIntoPages(type, value, colour, 13, 11);
//   std::string text = EditorLevelText::JoinLevelText(false, 11, 13, 50, "1000", pages);
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One recorded page: its rows from the lowest up, rows joined by ",\n", cells by ";".
struct EditorPageText {
  std::string type, value, color;
  bool operator==(const EditorPageText&) const = default;
};

// What a board cell gives a page: nothing, or the piece it holds (code with ice, rank, colour).
struct EditorHeldCell {
  bool held = false;
  int type = 0;
  int rank = 0;
  std::string color = "0";
};

struct EditorBoardSize {
  int rows = 0;
  int columns = 0;
};

class EditorLevelText {
 public:
  static constexpr std::array<EditorBoardSize, 8> kBoardSizes{
      {{13, 11}, {15, 13}, {18, 15}, {20, 17}, {23, 19}, {25, 21}, {28, 23}, {31, 25}}};
  // Board rows 0 and 1 of the first page are never part of a level.
  static constexpr int kFirstPageSkippedRows = 2;
  // A mode file leaves out as many rows as the first page of the smallest board holds.
  static constexpr int kModeSkippedRows = 11;
  static constexpr int kRandomKinds = 5;
  static constexpr int kRandomValueCount = 5;

  // The size index of a level of that many columns (0 for any count not in the table).
  static int GetBoardSizeIndex(int columnCount);
  // Columns and rows of a picture of that width; 0 and 0 for a width not in the table.
  static EditorBoardSize GetColNRow(int width);

  // The digits of a name read as a number (Level12 gives 12); none when it holds no digit or the
  // number is too large.
  static std::optional<int> LevelNumberOf(std::string_view name);
  // A whole number typed into an input; none when the text is not one.
  static std::optional<int> ReadInt(std::string_view text);

  // The texts of the page on show, from its board rows (row 0 first); none for a page after the
  // first that holds nothing, which is not recorded.
  static std::optional<EditorPageText> RecordPage(const std::vector<std::vector<EditorHeldCell>>& rows, bool firstPage);
  // A level's three grids cut into pages for a board of rowCount rows; a short level sits at the
  // top of the first page. typeRows (optional) gets the number of type rows.
  static std::vector<EditorPageText> CutIntoPages(std::string_view typeGrid, std::string_view valueGrid,
                                                  std::string_view colorGrid, int rowCount, int columnCount,
                                                  int* typeRows = nullptr);
  // The level text of the pages: number 1, the flag, the size, the balls and the score as typed.
  static std::string JoinLevelText(bool colorful, int columnCount, int rowCount, int ballCount,
                                   std::string_view scoreText, const std::vector<EditorPageText>& pages);

  // A level file: the cache text with the name's number in place of its leading "1".
  static std::string OutputLevelText(std::string_view cacheText, int number);
  // A mode file: the type and value rows after the first 11; none when there are no more rows.
  static std::optional<std::string> ModeText(std::string_view cacheText, int number);
  // The target-score estimate for a difficulty (any value but 2 to 5 counts as 1) from the value
  // grid of a level text.
  static int GetTargetScore(int difficult, std::string_view cacheText);

  // The cell codes a random-mode kind draws from (repeats weigh a code).
  static const std::vector<int>& RandomBag(int kind);
  // The first page of a random level (rowCount - 2 empty rows) and the drawn second page.
  static EditorPageText EmptyFirstPage(int rowCount, int columnCount);
  static EditorPageText RandomPage(int kind, int rowCount, int columnCount);

  // A level of coloured plain bricks from a picture (RGBA rows from the top); none for a width not
  // in the picture table.
  static std::optional<std::string> PictureLevelText(int width, int height, const std::vector<uint8_t>& rgba);

  // A type grid of the old cell codes in the current ones.
  static std::string ReplaceBrickType(std::string_view strtype);
  // Every cell of the row reads as the number 0.
  static bool CheckEmptyRow(const std::vector<std::string>& cells);

  // Six upper-case hexadecimal digits of a colour given as fractions.
  static std::string HexOf(float r, float g, float b);
};
