/*
 * Loads the level tables from bundles into memory and hands out single records by number. Init
 * runs InitAll, which loads the chapters in order, then the bonus levels, then the building
 * blocks; the update check starts right after the last chapter. In the tables an empty record or
 * block means "not loaded" or "refused", so later entries keep their numbers. ReadChapter is
 * shared with the updater, whose accepted levels come back through RewriteLevel. The split and
 * merge functions at the end convert between grid text and rows of cells, with ',' between rows
 * and ';' between cells.
 */
#include "data/levels/DataLevelManager.h"

#include <functional>
#include <utility>

#include "data/levels/AssetBundleManager.h"
#include "data/levels/LevelPlacement.h"
#include "data/levels/LevelProgress.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"

namespace {

std::string ChapterBundleName(int chapter) { return "Level/chapter" + std::to_string(chapter); }

// A text resource of the shipped folder: "<name>.txt", else the bare name.
std::optional<std::string> ReadTextResource(const std::string& name) {
  // The first candidate that exists decides: if "<name>.txt" is there but cannot be read, the bare
  // name is not tried.
  for (const std::string& candidate : {name + ".txt", name}) {
    std::optional<std::string> path = engine::Files::AssetsPath(candidate);
    if (path && engine::Files::IsFile(*path)) return engine::Files::ReadText(*path);
  }
  return std::nullopt;
}

// A building block: a type grid and a value grid of numbers, kModeRows rows of 11 cells each.
bool IsUsableBlock(const std::string& text, std::string& why) {
  // Splits at '|' and keeps empty parts, so "a|" gives two parts and fails later for having no
  // rows, while a text without a bar gives one part and fails the count. On failure why completes
  // the caller's warning.
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (parts.size() != 2) {
    why = "has " + std::to_string(parts.size()) + " parts, not a type and a value grid";
    return false;
  }
  for (const std::string& part : parts) {
    // Empty rows are dropped by the split, so a blank row shows up here as a row count that is too
    // low.
    LevelGridText grid = DataLevelManager::SplitStrAndChangeToListString(part);
    if (grid.size() != static_cast<size_t>(DataLevelManager::kModeRows)) {
      why = "has " + std::to_string(grid.size()) + " rows";
      return false;
    }
    for (const auto& row : grid) {
      if (row.size() != static_cast<size_t>(DataLevelManager::kEndlessColumns)) {
        why = "has a row of " + std::to_string(row.size()) + " cells";
        return false;
      }
      for (const std::string& cell : row) {
        if (!LevelRecord::ParseInt(cell)) {
          why = "has the cell \"" + cell + "\" that is no number";
          return false;
        }
      }
    }
  }
  // Its pieces must stand as the board would place them: no two on one cell, none past the edge.
  const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(parts[0]);
  // Only the type grid is checked for placement. The grid's shape has been checked above, so each
  // row has its full number of cells by now.
  const std::vector<LevelPlacement::Cell> refused = LevelPlacement::Refused(types, DataLevelManager::kEndlessColumns);
  if (!refused.empty()) {
    const auto [row, column] = refused.front();
    why = "has a piece at row " + std::to_string(row) + ", column " + std::to_string(column) +
          " that overlaps another or leaves the columns";
    return false;
  }
  return true;
}

// Block n in slot n - 1; a refused block leaves its slot empty so the numbers after it stay.
std::vector<std::string> ReadBlocks(const std::function<std::optional<std::string>(int)>& read,
                                    const std::string& label) {
  std::vector<std::string> blocks(static_cast<size_t>(DataLevelManager::kModeCount));
  for (int n = 1; n <= DataLevelManager::kModeCount; ++n) {
    std::optional<std::string> text = read(n);
    // Stands only if there is no text at all; otherwise IsUsableBlock overwrites it with its own
    // reason. If block 4 is refused, slot 3 stays empty and block 5 still lands in slot 4.
    std::string why = "is missing";
    if (text && IsUsableBlock(*text, why)) blocks[static_cast<size_t>(n - 1)] = std::move(*text);
    else engine::Log::Warning(label + std::to_string(n) + " refused: " + why);
  }
  return blocks;
}

}  // namespace

void DataLevelManager::Awake() {
  allInfinityLevelInfo =
      GameSaveData::Load<std::vector<InfinityLevelInfo>>(InfinityLevelInfoName).value_or(std::vector<InfinityLevelInfo>{});
  // Saved straight back, so that a first run leaves an empty list in the store.
  GameSaveData::Save(InfinityLevelInfoName, allInfinityLevelInfo);
}

// Returns a copy, or nothing if the record is not loaded. Bonus levels wrap to the first one when
// the number is out of range, main levels below 1 are refused, and numbers above levelCount go to
// GetOrCreateNewLevelInfo.
std::optional<LevelInfo> DataLevelManager::GetLevelInfo(int level, bool isColorful) {
  if (isColorful) {
    if (allColorfulLevelInfo.empty()) {
      engine::Log::Write("Bonus level " + std::to_string(level) + " asked for before the bonus levels loaded");
      return std::nullopt;
    }
    // Numbers below 1 become index 0, and so do numbers past the end of the table. The index
    // counts places after rearrangeColorLevel, so bonus level 1 is not the bundle's Level1.
    size_t index = level >= 1 ? static_cast<size_t>(level - 1) : 0;
    if (index >= allColorfulLevelInfo.size()) index = 0;
    if (allColorfulLevelInfo[index].empty()) {
      engine::Log::Write("Bonus level " + std::to_string(index + 1) + " is not loaded");
      return std::nullopt;
    }
    return allColorfulLevelInfo[index];
  }
  if (level < 1) {
    engine::Log::Write("No level " + std::to_string(level));
    return std::nullopt;
  }
  if (level > LevelProgress::levelCount) return GetOrCreateNewLevelInfo(level);
  const size_t index = static_cast<size_t>(level - 1);
  // A slot can exist and still be empty: the first chapter to load sizes the table for all of
  // them, and a record that failed to read leaves its slot blank.
  if (index >= allLevelInfo.size() || allLevelInfo[index].empty()) {
    engine::Log::Write("Level " + std::to_string(level) + " is not loaded");
    return std::nullopt;
  }
  return allLevelInfo[index];
}

engine::Sequence DataLevelManager::InitData(int chapter, bool isLast) {
  LoadChapter(chapter);
  // The check must follow the load: LoadChapter may reset a chapter's stored version, and the
  // manifest has to be compared with the reset value.
  if (isLast) StartUpdateCheck();
  co_return;
}

engine::Sequence DataLevelManager::InitColorfulData() {
  LoadColorful();
  co_return;
}

engine::Sequence DataLevelManager::InitModeData() {
  LoadMode();
  co_return;
}

engine::Sequence DataLevelManager::InitAll() {
  // Each chapter is awaited before the next begins, so the last one, which starts the update
  // check, finds all the others loaded.
  for (int c = 1; c <= LevelProgress::menuCount; ++c) co_await InitData(c, c == LevelProgress::menuCount);
  co_await InitColorfulData();
  co_await InitModeData();
}

engine::SequenceHandle DataLevelManager::Init() { return StartSequence(InitAll()); }

void DataLevelManager::StartUpdateCheck() {
  if (AssetBundleManager* updates = AssetBundleManager::Instance()) updates->DownloadManifest();
}

// The result holds one slot for each level of the chapter, in order, though the bundle names its
// assets by the number across all chapters. With strict set, the first missing or bad level fails
// the whole chapter; without it that slot stays empty and a value is always returned.
std::optional<std::vector<LevelInfo>> DataLevelManager::ReadChapter(const engine::Bundle& bundle, int chapter,
                                                                    const std::string& label, bool strict) {
  const int count = LevelProgress::GetOneMenuMaxLevels(chapter);
  const int first = LevelProgress::ProgressTranslateToId(chapter, 1);
  std::vector<LevelInfo> levels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string asset = "Level" + std::to_string(first + i);
    std::optional<std::string_view> text = bundle.ViewText(asset);
    std::optional<LevelInfo> record;
    if (!text) engine::Log::Warning(label + " has no " + asset);
    else record = LevelRecord::Read(*text, label + " " + asset);
    if (!record) {
      if (strict) return std::nullopt;
      continue;
    }
    levels[static_cast<size_t>(i)] = std::move(*record);
  }
  return levels;
}

bool DataLevelManager::LoadChapter(int chapter) {
  if (chapter < 1 || chapter > LevelProgress::menuCount) {
    engine::Log::Write("Fail to Load Chapter" + std::to_string(chapter));
    return false;
  }
  // Sized for every chapter at once, so chapters can load in any order and place writes within
  // bounds.
  if (allLevelInfo.size() < static_cast<size_t>(LevelProgress::levelCount))
    allLevelInfo.resize(static_cast<size_t>(LevelProgress::levelCount));
  const size_t first = static_cast<size_t>(LevelProgress::ProgressTranslateToId(chapter, 1) - 1);
  const size_t count = static_cast<size_t>(LevelProgress::GetOneMenuMaxLevels(chapter));

  // Needs a vector of exactly count records, which is what ReadChapter returns for the same
  // chapter.
  auto place = [&](std::vector<LevelInfo> levels) {
    for (size_t i = 0; i < count; ++i) allLevelInfo[first + i] = std::move(levels[i]);
  };

  // The device keeps downloaded chapters in the data folder; they win over the shipped ones.
  if (!engine::Platform::IsEditorProfile()) {
    const std::string label = "InternetLevel/chapter" + std::to_string(chapter);
    std::optional<std::string> path = engine::Files::DataPath(label);
    if (path && engine::Files::IsFile(*path)) {
      std::optional<std::vector<LevelInfo>> levels;
      if (std::unique_ptr<engine::Bundle> bundle = engine::Bundle::Open(*path))
        levels = ReadChapter(*bundle, chapter, label, true);  // used whole or not at all
      if (levels) {
        place(std::move(*levels));
        engine::Log::Write("Load chapter" + std::to_string(chapter) + " ab in internet level folder");
        return true;
      }
      // Kept, it would hide the chapter's updates for good: its version would still be the
      // stored one, so no newer download would ever be asked for.
      engine::Files::Delete(*path);
      engine::Log::Warning("Stored update of chapter " + std::to_string(chapter) +
                           " is unusable: discarded, and its version forgotten so it is downloaded again");
      if (AssetBundleManager* updates = AssetBundleManager::Instance()) updates->ForgetStoredUpdate(chapter);
    }
  }

  if (std::unique_ptr<engine::Bundle> bundle = engine::Bundle::OpenShipped(ChapterBundleName(chapter))) {
    // Dereferenced without a test because ReadChapter returns nothing only in strict mode. Bad
    // shipped levels cost their own slot, not the whole chapter.
    place(*ReadChapter(*bundle, chapter, ChapterBundleName(chapter), false));
    engine::Log::Write("Load chapter" + std::to_string(chapter) + " ab in local level folder");
    return true;
  }
  // Clears what an earlier load may have left, so GetLevelInfo reports these levels as not loaded
  // instead of returning old records.
  for (size_t i = 0; i < count; ++i) allLevelInfo[first + i].clear();
  engine::Log::Write("Fail to Load Chapter" + std::to_string(chapter));
  return false;
}

bool DataLevelManager::LoadColorful() {
  std::unique_ptr<engine::Bundle> bundle = engine::Bundle::OpenShipped("Level/colorful");
  if (!bundle) {
    allColorfulLevelInfo.clear();
    engine::Log::Write("Fail to Load Colorful");
    return false;
  }
  // Built aside and moved over when complete. Missing or bad levels keep an empty place, since
  // rearrangeColorLevel picks records by their place in the bundle.
  std::vector<LevelInfo> table(static_cast<size_t>(LevelProgress::colorfulLevelCount));
  for (int i = 1; i <= LevelProgress::colorfulLevelCount; ++i) {
    const std::string asset = "Level" + std::to_string(i);
    std::optional<std::string> text = bundle->ReadText(asset);
    if (!text) {
      engine::Log::Warning("Level/colorful has no " + asset);
      continue;
    }
    if (std::optional<LevelInfo> record = LevelRecord::Read(*text, "Level/colorful " + asset))
      table[static_cast<size_t>(i - 1)] = std::move(*record);
  }
  rearrangeColorLevel(table);
  allColorfulLevelInfo = std::move(table);
  engine::Log::Write("Load Mode Colorful");
  return true;
}

bool DataLevelManager::LoadMode() {
  std::unique_ptr<engine::Bundle> bundle = engine::Bundle::OpenShipped("Level/mode");
  if (!bundle) {
    allModeInfo.clear();
    engine::Log::Write("Fail to Load Mode");
    return false;
  }
  // Replaces the whole list, so blocks added by InitModeDataInResources are lost if this runs
  // after it.
  allModeInfo = ReadBlocks([&](int n) { return bundle->ReadText("Mode" + std::to_string(n)); }, "Level/mode Mode");
  engine::Log::Write("Load Mode Mode");
  return true;
}

// Replaces one level in memory only; the updater has stored the bundle by then. A text that fails
// to read leaves the current record untouched, and the table is sized here too in case no chapter
// has been loaded yet.
bool DataLevelManager::RewriteLevel(int chapter, int level, std::string_view text) {
  const int id = LevelProgress::ProgressTranslateToId(chapter, level);
  if (id < 1 || id > LevelProgress::levelCount) {
    engine::Log::Warning("RewriteLevel: no main level " + std::to_string(id));
    return false;
  }
  std::optional<LevelInfo> record = LevelRecord::Read(text, "update Level" + std::to_string(id));
  if (!record) return false;
  if (allLevelInfo.size() < static_cast<size_t>(LevelProgress::levelCount))
    allLevelInfo.resize(static_cast<size_t>(LevelProgress::levelCount));
  allLevelInfo[static_cast<size_t>(id - 1)] = std::move(*record);
  return true;
}

// Moves eleven chosen places to the front in kFrontOrder and lets the rest follow in their old
// order. Both lists must hold the same numbers: one missing from kFrontOrder would lose its level.
// Afterwards index 0 holds the bundle's level 12, index 11 holds level 2, and index 12 holds level
// 26, which the swap below put in place 3.
void DataLevelManager::rearrangeColorLevel(std::vector<LevelInfo>& table) {
  static constexpr int kPlaces[] = {1, 5, 12, 15, 19, 22, 27, 29, 31, 32, 40};
  static constexpr int kFrontOrder[] = {12, 27, 40, 1, 5, 15, 19, 22, 29, 31, 32};
  if (table.size() < 40) return;  // the bonus bundle always has its hundred places
  // Exchanges places 3 and 26. Neither is in kPlaces, so both stay among the levels that follow
  // the front block.
  std::swap(table[2], table[25]);
  std::vector<std::pair<int, LevelInfo>> taken;
  // Copied out before the erasing starts, while the place numbers still match the table.
  for (int place : kPlaces) taken.emplace_back(place, table[static_cast<size_t>(place - 1)]);
  // Take out from the back so the earlier places keep their indices.
  for (auto it = std::rbegin(kPlaces); it != std::rend(kPlaces); ++it) table.erase(table.begin() + (*it - 1));
  std::vector<LevelInfo> front;
  for (int place : kFrontOrder) {
    for (auto& [p, record] : taken)
      if (p == place) front.push_back(std::move(record));
  }
  table.insert(table.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
}

void DataLevelManager::InitTestLevel() {
  testLevelInfo.clear();
  for (int n = 1; n <= 74; ++n) {
    const std::string name = "MI/Level" + std::to_string(n);
    std::optional<std::string> text = ReadTextResource(name);
    std::optional<LevelInfo> record = text ? LevelRecord::Read(*text, name) : std::nullopt;
    // Missing or unreadable files add an empty record, so test level n stays at index n - 1;
    // GetTestLevelInfo returns nothing for such a record.
    testLevelInfo.push_back(record.value_or(LevelInfo{}));
  }
}

std::optional<LevelInfo> DataLevelManager::GetTestLevelInfo(int level) const {
  if (level < 1 || static_cast<size_t>(level) > testLevelInfo.size() || testLevelInfo[level - 1].empty())
    return std::nullopt;
  return testLevelInfo[level - 1];
}

// Appends to what LoadMode left instead of replacing it. After one loaded batch, block n of this
// one lands at index kModeCount + n - 1, and refused blocks still take up their empty slot.
void DataLevelManager::InitModeDataInResources() {
  std::vector<std::string> blocks =
      ReadBlocks([](int n) { return ReadTextResource("TestLevel/Mode" + std::to_string(n)); }, "TestLevel/Mode");
  allModeInfo.insert(allModeInfo.end(), std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
}

// Turns grid text into rows of cells. Empty rows vanish but empty cells are kept, as they hold a
// column: "1;2,\n3;;4" gives the rows "1", "2" and "3", "", "4".
LevelGridText DataLevelManager::SplitStrAndChangeToListString(std::string_view text) {
  std::string flat;
  flat.reserve(text.size());
  for (char c : text)
    if (c != '\n') flat.push_back(c);
  LevelGridText rows;
  for (const std::string& rowText : SplitStrAndChangeToListString2(flat)) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
      size_t at = rowText.find(';', start);
      cells.push_back(rowText.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// One cell that is not a number makes the whole grid fail, unlike the text version above, which
// accepts any cell.
std::optional<LevelGridInt> DataLevelManager::SplitStrAndChangeToListInt(std::string_view text) {
  std::optional<LevelGridInt> grid = LevelRecord::ReadIntGrid(text);
  if (!grid) engine::Log::Warning("Grid text holds a cell that is not a number");
  return grid;
}

std::vector<std::string> DataLevelManager::SplitStrAndChangeToListString2(std::string_view text) {
  std::vector<std::string> rows;
  std::string row;
  for (char c : text) {
    if (c == '\n') continue;
    if (c == ',') {
      if (!row.empty()) rows.push_back(std::move(row));
      // The row may just have been moved from, which leaves its content unspecified; clearing it
      // makes it a known empty string again.
      row.clear();
    } else {
      row.push_back(c);
    }
  }
  // The last row needs no comma after it; if the text does end with one, no extra row is added.
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// Writes the form that SplitStrAndChangeToListString reads: the rows "1", "2" and "3" become
// "1;2,\n3". Empty rows are left out, and the separator is written before each later row, so none
// trails at the end.
std::string DataLevelManager::MergeListStringToStr(const LevelGridText& rows) {
  std::string out;
  bool firstRow = true;
  for (const auto& row : rows) {
    if (row.empty()) continue;
    if (!firstRow) out += ",\n";
    firstRow = false;
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ';';
      out += row[c];
    }
  }
  return out;
}
