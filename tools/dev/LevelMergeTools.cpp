/*
 * Converts merged level maps in five stages, each reading the files the one before wrote: join,
 * split into types and values, reverse, re-code and build the config. Types and values travel in
 * two files matched by line number, so lines must be added to or skipped in both together. Each
 * stage gathers its output in a LineOutput that is committed at the end, so a failure midway
 * writes nothing. Only the type file feeds the config lines.
 */
#include "tools/dev/LevelMergeTools.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "tools/dev/DevFiles.h"

namespace {

constexpr const char* kFolder = "Level";
constexpr const char* kEmptyRow = "0;0;0;0;0;0;0;0;0,";
constexpr size_t kCellsPerRow = 9;
constexpr int kFirstFigure = 50;
constexpr int kFigureStep = 10;
constexpr int kLastFigure = 300;
constexpr int kPointsPerBrick = 12;

// Source code to new code. A code that is not listed stays as it is, and each cell is looked up
// once: 21 becomes 2 and is not taken on to 1.
const std::map<int, int> kShortTable = {{2, 1},  {3, -1}, {4, -4},  {5, -3},  {6, -2},  {7, 11}, {8, 12},
                                        {9, 13}, {10, 14}, {18, 8}, {19, 9}, {20, 10}, {21, 2}, {24, 7}};

}  // namespace

std::pair<std::string, std::string> LevelMergeTools::SplitHalves(const std::string& line) {
  const std::vector<std::string> parts = devtools::Split(line, ',');
  // 36 parts give two halves of 18, each with a "," after its ninth part. With an odd count the
  // second half is one part longer.
  const size_t half = parts.size() / 2;
  auto join = [&parts](size_t from, size_t to) {
    std::string text;
    for (size_t j = from; j < to; ++j) {
      text += parts[j];
      // The last part of a half gets no separator. j counts from the start of the whole line, so
      // the rows of the second half start cleanly only if half is a multiple of nine.
      if (j + 1 < to) text += (j + 1) % kCellsPerRow == 0 ? "," : ";";
    }
    return text;
  };
  return {join(0, half), join(half, parts.size())};
}

engine::Sequence LevelMergeTools::CombineResourceLevelTxt() {
  Begin();
  LineOutput out;
  for (int i = 1; i <= mapCount; ++i) {
    std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/mapdata" + std::to_string(i));
    if (!lines) break;
    // All lines of a map become one line of the output, so from here on a line stands for a level.
    out.Add(OutFolder(kFolder), "MergedLevel.txt", devtools::Join(*lines, ""));
    if (i % 10 == 0) co_await engine::WaitFrame();
  }
  Finish(out);
}

engine::Sequence LevelMergeTools::SplitResourceMergedLevelTxt() {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = LevelLines(std::string(kFolder) + "/MergedLevel")) {
    for (size_t i = 0; i < lines->size(); ++i) {
      // A blank line is skipped for both files at once, so they stay matched.
      if ((*lines)[i].empty()) continue;
      auto [types, values] = SplitHalves((*lines)[i]);
      out.Add(OutFolder(kFolder), "MergedLevelType.txt", types);
      out.Add(OutFolder(kFolder), "MergedLevelValue.txt", values);
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence LevelMergeTools::ReverseResourceMergedLevelTxt() {
  Begin();
  LineOutput out;
  const std::pair<const char*, const char*> files[] = {{"MergedLevelType", "ReverseMergedLevelType.txt"},
                                                        {"MergedLevelValue", "ReverseMergedLevelValue.txt"}};
  for (const auto& [input, output] : files) {
    std::optional<std::vector<std::string>> lines = LevelLines(std::string(kFolder) + "/" + input);
    // Both files share one LineOutput, so if the second is missing, the reversed types are not
    // written either.
    if (!lines) break;
    for (size_t i = 0; i < lines->size(); ++i) {
      // Empty rows stay: they are empty board rows of the level.
      const std::vector<std::string> rows = devtools::Split((*lines)[i], ',');
      std::string text = kEmptyRow;
      // "a,,b" gives the empty row and then "b,,a". kEmptyRow brings its own ",", and none follows
      // the last row.
      for (size_t r = rows.size(); r-- > 0;) text += rows[r] + (r ? "," : "");
      out.Add(OutFolder(kFolder), output, text);
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence LevelMergeTools::ReplaceResourceReverseMergedLevelTxt() {
  Begin();
  LineOutput out;
  auto types = LevelLines(std::string(kFolder) + "/ReverseMergedLevelType");
  // The values are read only if the types were found, so a missing type file is reported alone.
  auto values = types ? LevelLines(std::string(kFolder) + "/ReverseMergedLevelValue") : std::nullopt;
  if (types && values && values->size() != types->size())
    Fail("valueLines.Length = " + std::to_string(values->size()) + "-----typeLines.Length = " + std::to_string(types->size()));
  if (types && values && !passFailed) {
    for (size_t i = 0; i < types->size() && !passFailed; ++i) {
      const std::vector<std::string> typeRows = devtools::Split((*types)[i], ',');
      const std::vector<std::string> valueRows = devtools::Split((*values)[i], ',');
      // A differing row count fails the whole step, since rows could no longer be paired.
      if (typeRows.size() != valueRows.size()) {
        Fail("id = " + std::to_string(i) + "-----valueRows.Length = " + std::to_string(valueRows.size()) +
             "-----typeRows.Length = " + std::to_string(typeRows.size()));
        break;
      }
      std::vector<std::string> newTypeRows;
      std::vector<std::string> newValueRows;
      for (size_t j = 0; j < typeRows.size() && !passFailed; ++j) {
        std::vector<std::string> typeCells = devtools::Split(typeRows[j], ';');
        const std::vector<std::string> valueCells = devtools::Split(valueRows[j], ';');
        if (typeCells.size() != valueCells.size()) {
          engine::Log::Write("id = " + std::to_string(i) + "-----row = " + std::to_string(j) + "-----valueColumns.Length = " +
                             std::to_string(valueCells.size()) + "-----typeColumns.Length = " + std::to_string(typeCells.size()));
          // A row whose cell counts differ is logged and left out of both grids; the level goes on
          // with one row less and its grids still match.
          continue;
        }
        for (std::string& cell : typeCells) {
          if (cell.empty()) continue;
          const std::optional<int> code = devtools::ParseWhole(cell);
          if (!code) {
            Fail("id = " + std::to_string(i) + " has the cell \"" + cell + "\" that is no number");
            // This leaves only the loop over the cells; the passFailed tests in the two outer
            // loops end the rest. The half-done level is still added below, but Finish does not
            // write it.
            break;
          }
          auto it = kShortTable.find(*code);
          // "2;24;12" becomes "1;7;12". Empty cells were passed over above and stay empty.
          if (it != kShortTable.end()) cell = std::to_string(it->second);
        }
        newTypeRows.push_back(devtools::Join(typeCells, ";"));
        newValueRows.push_back(valueRows[j]);
      }
      out.Add(OutFolder(kFolder), "ReplaceReverseMergedLevelType.txt", devtools::Join(newTypeRows, ","));
      out.Add(OutFolder(kFolder), "ReplaceReverseMergedLevelValue.txt", devtools::Join(newValueRows, ","));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence LevelMergeTools::AddLevelId() {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = LevelLines(std::string(kFolder) + "/ReplaceReverseMergedLevelType")) {
    int figure = kFirstFigure;
    for (size_t i = 0; i < lines->size(); ++i) {
      if ((i + 1) % 100 == 0) figure = std::min(figure + kFigureStep, kLastFigure);
      int bricks = 0;
      for (const std::string& row : devtools::Split((*lines)[i], ','))
        for (const std::string& cell : devtools::Split(row, ';')) {
          const std::optional<int> code = devtools::ParseWhole(cell);
          // These are codes of the new scheme, so the step must run on the re-coded types; sources
          // 2 to 6 all end up in this set. A cell that is no number is not counted.
          if (code && ((*code >= -4 && *code <= -1) || *code == 1)) ++bricks;
        }
      out.Add(OutFolder(kFolder), "ReplaceReverseMergedLevelConfig.txt",
              std::to_string(i) + "," + std::to_string(figure) + "," + std::to_string(kPointsPerBrick * bricks));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}
