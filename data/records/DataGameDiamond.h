#pragma once
// Which plain bricks of a main level show as diamond bricks: drawn once per level and kept, so
// the level looks the same every time it is played.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/levels/LevelRecord.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct DataGameDiamondSave {
  int32_t level = 0;
  std::vector<int32_t> diamondRowList;  // row of each diamond brick in the level's type grid
  std::vector<int32_t> diamondColList;  // its column, same order

  DataGameDiamondSave() = default;
  DataGameDiamondSave(int32_t level_, const std::vector<int32_t>& rows, const std::vector<int32_t>& cols)
      : level(level_), diamondRowList(rows), diamondColList(cols) {}
  bool operator==(const DataGameDiamondSave&) const = default;
};
ENGINE_JSON_RECORD(DataGameDiamondSave, level, diamondRowList, diamondColList)

class DataGameDiamond : public Singleton<DataGameDiamond> {
  ENGINE_TYPE_NAME("DataGameDiamond")

  static constexpr int kDiamondBrickCode = 30;

  std::vector<DataGameDiamondSave> dataGameDiamond;
  static constexpr std::string_view DataGameDiamondSaveName = "DataGameDiamondSave";

  void Awake() override;

  // The first record of that level, or null.
  const DataGameDiamondSave* GetDataGameDiamond(int level) const;
  void AddGameDiamond(int level, const std::vector<int32_t>& diamondrowlist, const std::vector<int32_t>& diamondcollist);

  // Turns the stored places of a main level into diamond bricks in its type grid: every place
  // inside the grid that holds a piece (code other than 0) gets code 30. Bonus levels (colourful
  // flag other than 0) keep their grid. Returns the number of cells changed.
  int ApplyGameDiamond(int level, int colorfulFlag, LevelGridText& typeGrid) const;
  int ApplyGameDiamond(int level, int colorfulFlag, LevelGridInt& typeGrid) const;

 private:
  void Save();
};
