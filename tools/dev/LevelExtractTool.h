#pragma once
// Imports the RZD level maps (30 map files, nine cells a row) step by step: joined lines, type and
// value split, rows of nine, rows reversed under an empty row, and the config lines. Each step is
// a sequence that appends its lines to "LevelCombine/..." under the output root.
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"
#include "tools/dev/ImportPass.h"

class LevelExtractTool : public Singleton<LevelExtractTool>, public ImportPass {
  ENGINE_TYPE_NAME("LevelExtractTool")
 public:
  int mapCount = 30;

  engine::Sequence CombineResourceLevelTxt();
  engine::Sequence SplitResourceRZDLevelTxt();
  engine::Sequence SpiltRZDLevelTypeToRowLevel();
  engine::Sequence SpiltRZDLevelValueToRowLevel();
  engine::Sequence ReverseLevelTypeAddEmptyRow();
  engine::Sequence ReverseLevelValueAddEmptyRow();
  engine::Sequence ReplaceGRIDRZDREverseLeveToUs();
  engine::Sequence CreatLevelConfig();

  // Parts of a line each followed by "," at every ninth position and by ";" otherwise.
  static std::string RowsOfNine(const std::vector<std::string>& parts);
  // "0;0;0;0;0;0;0;0;0," and the line's non-empty rows in reverse order.
  static std::string ReverseWithEmptyRow(const std::string& line);

 private:
  engine::Sequence RowsOfNineStep(std::string input, std::string output);
  engine::Sequence ReverseStep(std::string input, std::string output);
};
