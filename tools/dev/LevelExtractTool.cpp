/*
 * Converts level maps in stages that hand their results on as text files in kFolder. Maps are
 * joined to one line each, split into types and values, cut into rows of nine and reversed, and
 * the reversed types then give the config lines. Input comes from inputRoot and output goes to
 * outputRoot, so a stage finds the result of the one before only if that file is under inputRoot.
 * CreatLevelConfig stands apart: it reads another level file but adds to the same config file.
 */
#include "tools/dev/LevelExtractTool.h"

#include "engine/core/Log.h"
#include "tools/dev/DevFiles.h"

namespace {

constexpr const char* kFolder = "LevelCombine";
constexpr const char* kEmptyRow = "0;0;0;0;0;0;0;0;0,";
constexpr int kCellsPerRow = 9;
constexpr int kHeaderLines = 3;
// Cells that count as bricks when the config of a level is estimated, in the old code scheme.
const std::vector<std::string> kConfigBricks = {"-4", "-3", "-2", "-1", "1", "15", "16", "17", "18"};

// The last figure is 10 times the sum of 1 to bricks: 4 bricks give 5 * 4 * 5 = 100, 10 bricks
// give 550.
std::string ConfigLine(size_t index, int bricks) {
  return std::to_string(index) + ",100," + std::to_string(5 * bricks * (bricks + 1));
}

// The cells of a grid line whose source code is a brick (1 to 10); none when a cell is no number.
std::optional<int> SourceBricks(const std::string& line) {
  int bricks = 0;
  for (const std::string& row : devtools::Split(line, ','))
    for (const std::string& cell : devtools::Split(row, ';')) {
      // Empty cells are passed over, as a "," at the end of a line can leave one. "1;0;12,10;3,"
      // counts 1, 10 and 3, so 3 bricks.
      if (cell.empty()) continue;
      const std::optional<int> code = devtools::ParseWhole(cell);
      if (!code) return std::nullopt;
      if (*code >= 1 && *code <= 10) ++bricks;
    }
  return bricks;
}

}  // namespace

std::string LevelExtractTool::RowsOfNine(const std::vector<std::string>& parts) {
  std::string out;
  // Counting from i + 1 puts the "," after the ninth part: ten parts give one full row and a tenth
  // cell followed by ";".
  for (size_t i = 0; i < parts.size(); ++i) out += parts[i] + ((i + 1) % kCellsPerRow == 0 ? "," : ";");
  return out;
}

std::string LevelExtractTool::ReverseWithEmptyRow(const std::string& line) {
  // Rows of nine end in ",", which would give an empty row after the split; NonEmpty removes it.
  // "a,b," comes out as the empty row and then "b,a", with no "," at the end.
  std::vector<std::string> rows = devtools::NonEmpty(devtools::Split(line, ','));
  std::string out = kEmptyRow;
  for (size_t i = rows.size(); i-- > 0;) out += rows[i] + (i ? "," : "");
  return out;
}

engine::Sequence LevelExtractTool::CombineResourceLevelTxt() {
  Begin();
  LineOutput out;
  for (int i = 1; i <= mapCount; ++i) {
    std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/mapdata100ball_" + std::to_string(i));
    // Lines has already marked the failure, so the maps joined so far are not written either.
    if (!lines) break;
    const size_t n = lines->size();
    // Each half of a map starts with three header lines.
    if (n / 2 < kHeaderLines) {
      Fail("Map " + std::to_string(i) + " is too short: " + std::to_string(n) + " lines");
      break;
    }
    std::string joined;
    for (size_t k = kHeaderLines; k < n / 2; ++k) joined += (*lines)[k];
    for (size_t k = n / 2 + kHeaderLines; k < n; ++k) joined += (*lines)[k];
    out.Add(OutFolder(kFolder), "RZDLevel.txt", joined);
    if (i % 10 == 0) co_await engine::WaitFrame();
  }
  Finish(out);
}

engine::Sequence LevelExtractTool::SplitResourceRZDLevelTxt() {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/RZDLevel")) {
    for (size_t i = 0; i < lines->size(); ++i) {
      const std::vector<std::string> parts = devtools::Split((*lines)[i], '.');
      // The text before the first "." holds the types, the next part the values; later parts are
      // ignored. A line without "." adds to neither file, which keeps the two in step.
      if (parts.size() >= 2) {
        out.Add(OutFolder(kFolder), "RZDLevelType.txt", parts[0]);
        out.Add(OutFolder(kFolder), "RZDLevelValue.txt", parts[1]);
      }
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

// The names are taken by value because the sequence goes on after a wait, when the temporaries
// made from the callers' literals are gone.
engine::Sequence LevelExtractTool::RowsOfNineStep(std::string input, std::string output) {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/" + input)) {
    for (size_t i = 0; i < lines->size(); ++i) {
      const std::vector<std::string> parts = devtools::Split((*lines)[i], ',');
      if (parts.size() >= 2) out.Add(OutFolder(kFolder), output, RowsOfNine(parts));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence LevelExtractTool::SpiltRZDLevelTypeToRowLevel() { return RowsOfNineStep("RZDLevelType", "GRIDRZDLevelType.txt"); }
engine::Sequence LevelExtractTool::SpiltRZDLevelValueToRowLevel() { return RowsOfNineStep("RZDLevelValue", "GRIDRZDLevelValue.txt"); }

engine::Sequence LevelExtractTool::ReverseStep(std::string input, std::string output) {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/" + input)) {
    // The last line is the empty one after the final line end.
    for (size_t i = 0; i + 1 < lines->size(); ++i) {
      if (!(*lines)[i].empty()) out.Add(OutFolder(kFolder), output, ReverseWithEmptyRow((*lines)[i]));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence LevelExtractTool::ReverseLevelTypeAddEmptyRow() {
  return ReverseStep("GRIDRZDLevelType", "GRIDRZDREverseLevelType.txt");
}
engine::Sequence LevelExtractTool::ReverseLevelValueAddEmptyRow() {
  return ReverseStep("GRIDRZDLevelValue", "GRIDRZDREverseLevelValue.txt");
}

engine::Sequence LevelExtractTool::ReplaceGRIDRZDREverseLeveToUs() {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = Lines(std::string(kFolder) + "/GRIDRZDREverseLevelType")) {
    // The last line is left out, as in ReverseStep. Writing i + 1 on the left also holds for an
    // empty list, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < lines->size(); ++i) {
      if ((*lines)[i].empty()) continue;
      std::optional<int> bricks = SourceBricks((*lines)[i]);
      if (!bricks) {
        Fail("Line " + std::to_string(i) + " has a cell that is no number");
        break;
      }
      // i is the line's position in the input, counted from 0, so a skipped blank line leaves a
      // gap in the numbering.
      out.Add(OutFolder(kFolder), "LevelConfig_OneShot.txt", ConfigLine(i, *bricks));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

// Cells are compared as text with kConfigBricks, so a cell that is no number is merely not counted
// and does not fail the step. A blank line before the last still gets a config line, with 0
// points.
engine::Sequence LevelExtractTool::CreatLevelConfig() {
  Begin();
  LineOutput out;
  if (std::optional<std::vector<std::string>> lines = Lines("Level/LevelBrickType111")) {
    engine::Log::Write("rowLevels.Length = " + std::to_string(lines->size()));
    for (size_t i = 0; i + 1 < lines->size(); ++i) {
      int bricks = 0;
      for (const std::string& row : devtools::Split((*lines)[i], ','))
        for (const std::string& cell : devtools::Split(row, ';'))
          for (const std::string& brick : kConfigBricks)
            if (cell == brick) ++bricks;
      const std::string line = ConfigLine(i, bricks);
      engine::Log::Write(line);
      out.Add(OutFolder(kFolder), "LevelConfig_OneShot.txt", line);
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}
