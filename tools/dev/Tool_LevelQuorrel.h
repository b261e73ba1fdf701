#pragma once
// Imports the Quorrel level maps (1500 map files, nine cells a row): origin grids, the two
// re-codings into the old cell-code scheme, the list of colour levels and a count check.
#include <string>

#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"
#include "tools/dev/ImportPass.h"

class Tool_LevelQuorrel : public Singleton<Tool_LevelQuorrel>, public ImportPass {
  ENGINE_TYPE_NAME("Tool_LevelQuorrel")
 public:
  std::string mInputPathName;   // "Map_Quorrel/mapdata", set on wake
  std::string mOutputPathName;  // "Map_Quorrel" under the output root, set on wake
  int bricksPerRow = 9;
  int mapCount = 1500;

  void Awake() override;

  engine::Sequence CombineResourceLevelTxt();
  engine::Sequence ReplaceLevelFormat();
  engine::Sequence ReplaceDravikLevelFormat();
  engine::Sequence ExtractColorlevel();
  engine::Sequence WriteIntoSQL();

  // The non-empty lines of "Map_Quorrel_40/<fileName>", split at ",".
  std::optional<std::vector<std::vector<std::string>>> ReadResourceLevelConfigCSV(const std::string& fileName);
  std::optional<std::vector<std::string>> ReadResourceLevelCSV(const std::string& fileName);
  // Texts as whole numbers; none when one is not.
  static std::optional<std::vector<int>> ListChangeStringToInt(const std::vector<std::string>& data);
  static std::string GetColorValue(const std::string& typeString, const std::string& valueString);

 private:
  engine::Sequence Recode(bool shortTable);
  // The config rows and the two mapping files of one version ("40", "42"); false when one is missing.
  bool ReadConfigAndMappings(const std::string& version, std::vector<std::vector<std::string>>& config,
                             std::vector<std::string>& types, std::vector<std::string>& values);
  std::string OutputFolder() const { return OutFolder(mOutputPathName); }
};
