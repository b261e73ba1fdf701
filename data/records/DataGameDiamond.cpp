/*
 * Keeps one list of brick places per level, loaded at start and saved after each change, and lays
 * them over a level's type grid on request. The grid may hold text or numbers: small overloads
 * hide the difference, so a single template does the work for both.
 */
#include "data/records/DataGameDiamond.h"

#include <algorithm>
#include <string>

#include "data/save/GameSaveData.h"
#include "engine/core/Log.h"

namespace {

// Text that does not parse as a number counts as an empty cell, just like code 0.
bool HoldsPiece(const std::string& cell) {
  const std::optional<int> code = LevelRecord::ParseInt(cell);
  return code && *code != 0;
}
bool HoldsPiece(int cell) { return cell != 0; }

void MakeDiamond(std::string& cell) { cell = std::to_string(DataGameDiamond::kDiamondBrickCode); }
void MakeDiamond(int& cell) { cell = DataGameDiamond::kDiamondBrickCode; }

template <class Grid>
int Apply(const DataGameDiamondSave* save, int colorfulFlag, Grid& grid) {
  if (!save || colorfulFlag != 0) return 0;
  int changed = 0;
  // AddGameDiamond stores lists of unequal length as given, so only complete pairs are used: 5
  // rows with 3 columns make 3 places.
  const size_t count = std::min(save->diamondRowList.size(), save->diamondColList.size());
  for (size_t k = 0; k < count; ++k) {
    const int32_t row = save->diamondRowList[k];
    const int32_t col = save->diamondColList[k];
    if (row < 0 || static_cast<size_t>(row) >= grid.size()) continue;
    auto& cells = grid[static_cast<size_t>(row)];
    // Checked against this row's own length, as rows need not be equally long.
    if (col < 0 || static_cast<size_t>(col) >= cells.size()) continue;
    auto& cell = cells[static_cast<size_t>(col)];
    if (!HoldsPiece(cell)) continue;
    MakeDiamond(cell);
    ++changed;
  }
  return changed;
}

}  // namespace

void DataGameDiamond::Awake() {
  dataGameDiamond =
      GameSaveData::Load<std::vector<DataGameDiamondSave>>(DataGameDiamondSaveName).value_or(std::vector<DataGameDiamondSave>{});
  Save();
}

const DataGameDiamondSave* DataGameDiamond::GetDataGameDiamond(int level) const {
  auto it = std::find_if(dataGameDiamond.begin(), dataGameDiamond.end(),
                         [level](const DataGameDiamondSave& s) { return s.level == level; });
  // Points into the vector, so it must not be held across AddGameDiamond, which may move the
  // records.
  return it == dataGameDiamond.end() ? nullptr : &*it;
}

void DataGameDiamond::AddGameDiamond(int level, const std::vector<int32_t>& diamondrowlist,
                                     const std::vector<int32_t>& diamondcollist) {
  if (diamondrowlist.size() != diamondcollist.size()) {
    engine::Log::Warning("AddGameDiamond: " + std::to_string(diamondrowlist.size()) + " rows for " +
                         std::to_string(diamondcollist.size()) + " columns in level " + std::to_string(level));
  }
  DataGameDiamondSave save(level, diamondrowlist, diamondcollist);
  auto it = std::find_if(dataGameDiamond.begin(), dataGameDiamond.end(),
                         [level](const DataGameDiamondSave& s) { return s.level == level; });
  // Replacing the old record keeps a level from gaining a second one, which the lookup would never
  // reach.
  if (it != dataGameDiamond.end()) {
    *it = std::move(save);
  } else {
    dataGameDiamond.push_back(std::move(save));
  }
  Save();
}

int DataGameDiamond::ApplyGameDiamond(int level, int colorfulFlag, LevelGridText& typeGrid) const {
  return Apply(GetDataGameDiamond(level), colorfulFlag, typeGrid);
}

int DataGameDiamond::ApplyGameDiamond(int level, int colorfulFlag, LevelGridInt& typeGrid) const {
  return Apply(GetDataGameDiamond(level), colorfulFlag, typeGrid);
}

void DataGameDiamond::Save() { GameSaveData::Save(DataGameDiamondSaveName, dataGameDiamond); }
