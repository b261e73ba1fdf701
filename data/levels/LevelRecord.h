#pragma once
// The level record: nine texts joined by "|" (number, colourful flag, columns, rows, balls,
// target score, type grid, value grid, colour grid); grid rows joined by ",", cells by ";".
//
// Every record, shipped, downloaded or generated, comes into the game through Read / Validate:
// a record that fails is refused whole with a log line, never half-used.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"

using LevelInfo = std::vector<std::string>;                // a record's fields as texts
using LevelGridText = std::vector<std::vector<std::string>>;  // rows of cell texts
using LevelGridInt = std::vector<std::vector<int>>;           // rows of cell numbers

class LevelRecord {
  ENGINE_STATIC_TYPE_NAME("LevelRecord")

  enum Field {
    Number = 0,
    Colorful = 1,
    Columns = 2,
    Rows = 3,
    Balls = 4,
    TargetScore = 5,
    TypeGrid = 6,
    ValueGrid = 7,
    ColorGrid = 8,
    FieldCount = 9,
  };

  static constexpr int kMaxColumns = 25;
  static constexpr int kMinRows = 3;
  // What a board can hold; the shipped levels stay far below (15 rows, 56 grid rows, 170 balls).
  static constexpr int kMaxRows = 50;
  static constexpr int kMaxGridRows = 1000;  // the longest endless level has 519
  static constexpr int kMaxBalls = 10000000;  // endless levels hand out more with every hundred
  static constexpr int kMaxTargetScore = 100000000;

  // The stored text split on "|" with every empty part dropped (no checks).
  static LevelInfo Split(std::string_view text);

  // Split, then Validate. `source` names the record in log lines ("Level/chapter3 Level205").
  static std::optional<LevelInfo> Read(std::string_view text, std::string_view source);

  // Nine fields (a missing trailing colour grid reads as empty), number, flag, columns, rows,
  // balls and target as integers (white space allowed), number >= 0, 1 <= columns <= 25,
  // 3 <= rows <= kMaxRows, 1 <= balls <= kMaxBalls, 0 <= target <= kMaxTargetScore, type and value
  // grids of integers with the same shape (at most kMaxGridRows rows), every row `columns` cells
  // wide, and a colour grid that is blank or of the same shape with "0" or six or eight hex digits
  // in every cell. Unknown cell codes are let through (they make no piece); bricks without hit
  // points are logged. On refusal the reason goes to the log and to `reason`.
  static std::optional<LevelInfo> Validate(LevelInfo fields, std::string_view source, std::string* reason = nullptr);

  // A signed 32-bit decimal with optional white space (line feeds too) around it and one sign.
  static std::optional<int> ParseInt(std::string_view text);

  // Rows split on "," (rows of white space alone skipped: line feeds inside a grid mean nothing),
  // cells on ";", every cell a number. None when a cell is not a number. The board reads its grids
  // this way too, so what the checks above accept it can read.
  static std::optional<LevelGridInt> ReadIntGrid(std::string_view text);
  // The same into one list of cells and the length of each row; false when a cell is no number.
  static bool ReadFlatGrid(std::string_view text, std::vector<int>& cells, std::vector<size_t>& rowSizes);

  // Cell codes: 201..400, 401..600 and 601..800 carry one to three layers of ice.
  static int CodeWithoutIce(int code, int* iceLayers = nullptr);
  static bool MakesPiece(int code);  // after the ice is taken off
  static bool IsBrick(int code);     // after the ice is taken off
};
