#pragma once
// Imports the merged level maps (3000 map files) step by step: joined lines, type and value split
// into rows of nine, rows reversed under an empty row, re-coded into the old cell-code scheme,
// and the config lines. Reads and writes the folder "Level".
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"
#include "tools/dev/ImportPass.h"

class LevelMergeTools : public Singleton<LevelMergeTools>, public ImportPass {
  ENGINE_TYPE_NAME("LevelMergeTools")
 public:
  int mapCount = 3000;

  engine::Sequence CombineResourceLevelTxt();
  engine::Sequence SplitResourceMergedLevelTxt();
  engine::Sequence ReverseResourceMergedLevelTxt();
  engine::Sequence ReplaceResourceReverseMergedLevelTxt();
  engine::Sequence AddLevelId();

  // One line's parts into its type half and value half, a "," after every ninth part of the line.
  static std::pair<std::string, std::string> SplitHalves(const std::string& line);
};
