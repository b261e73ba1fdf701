#pragma once
// The level content of the run: the 1000 main levels (ten chapters in fixed slots), the 100 bonus
// levels in map order, the 30 building blocks of the endless levels and their stored recipes.
// Every level is answered by its number through GetLevelInfo.
//
// Start-up (the controller's sequence) runs, each awaited:
//   co_await mgr->InitData(c, c == 10);   // c = 1..10; the tenth starts the chapter update check
//   co_await mgr->InitColorfulData();
//   co_await mgr->InitModeData();
// Loaders replace their tables, so loading twice in one run changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/levels/InfinityLevelInfo.h"
#include "data/levels/LevelRecord.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"

namespace engine {
class Bundle;
}

class DataLevelManager : public Singleton<DataLevelManager> {
  ENGINE_TYPE_NAME("DataLevelManager")

  static constexpr std::string_view InfinityLevelInfoName = "InfinityLevelInfoName";
  static constexpr int kModeCount = 30;         // building blocks "Mode1".."Mode30"
  static constexpr int kModeRows = 13;          // rows of one building block
  static constexpr int kEndlessColumns = 11;
  static constexpr int kFirstEndlessLevel = 1001;
  // Endless levels grow a row every 20 levels up to this one (519 rows of 41 blocks); past it only
  // their balls and hit points grow, so making a level costs the same whatever its number.
  static constexpr int kLongestEndlessLevel = 10100;

  // Main levels, entry k is level k+1; an empty entry is a level that did not load.
  std::vector<LevelInfo> allLevelInfo;
  // Bonus levels in map order, entry k is bonus level k+1; empty entries as above.
  std::vector<LevelInfo> allColorfulLevelInfo;
  // Recipes of the endless levels in the order they were made, stored under InfinityLevelInfoName.
  std::vector<InfinityLevelInfo> allInfinityLevelInfo;
  // The building blocks' full texts (type grid "|" value grid); block n + 1 in entry n, empty when
  // it was refused. Endless levels use only the blocks that are there.
  std::vector<std::string> allModeInfo;
  bool isUseTestLevel = false;  // the settings' development switch; the board adds no diamond bricks while it is true
  std::vector<LevelInfo> testLevelInfo;

  void Awake() override;

  // The record of a main level (from 1; past 1000 an endless level) or of a bonus level (a number
  // past the table gives bonus level 1). None, logged, for a level that did not load or cannot be
  // made.
  std::optional<LevelInfo> GetLevelInfo(int level, bool isColorful);

  // Timed sequences of the start-up; each finishes within the frame it is started in.
  engine::Sequence InitData(int chapter, bool isLast);
  engine::Sequence InitColorfulData();
  engine::Sequence InitModeData();
  // The editor's start: every chapter, then the bonus levels and the blocks, as one sequence.
  engine::SequenceHandle Init();

  // The loading steps themselves (the sequences above call them). False when the bundle is missing.
  bool LoadChapter(int chapter);
  bool LoadColorful();
  bool LoadMode();

  // Replaces main level `level` of `chapter` with a new record text; a text that fails the
  // record checks leaves the level as it was. True when replaced.
  bool RewriteLevel(int chapter, int level, std::string_view text);

  // Grid utilities.
  // Line feeds removed, rows split on "," (empty rows skipped), cells on ";" (empty cells kept).
  static LevelGridText SplitStrAndChangeToListString(std::string_view text);
  // Rows split on "," (line feeds kept, empty rows skipped), every cell read as a number with
  // white space around it allowed. None (logged) when a cell, or a row of white space, is no number.
  static std::optional<LevelGridInt> SplitStrAndChangeToListInt(std::string_view text);
  // Line feeds removed, split on ",", the non-empty row texts.
  static std::vector<std::string> SplitStrAndChangeToListString2(std::string_view text);
  // Cells joined by ";", rows by ",\n", nothing after the last row; rows without cells add nothing.
  static std::string MergeListStringToStr(const LevelGridText& rows);

  // Endless levels.
  std::optional<LevelInfo> GetOrCreateNewLevelInfo(int level);
  // Draws, stores and returns a new recipe; none (nothing stored) without usable building blocks.
  std::optional<InfinityLevelInfo> CreateRandomLevelInfo(int level);
  std::optional<LevelInfo> TranslateInfinityLevelInfo(const InfinityLevelInfo& infinitylevel) const;
  std::vector<std::string> GetRandomReplaceList(int levelid, int modecount, int rowcount) const;
  static int GetRandomType(int style);
  static void SetBeginPage(LevelGridText& typeGrid, LevelGridText& valueGrid);
  static void CutLine(LevelGridText& grid, const std::vector<int32_t>& cutLineList);
  static void ReplaceLevelInfo(LevelGridText& typeGrid, LevelGridText& valueGrid,
                               const std::vector<std::string>& replaceList, int middleRank);
  static void ResetRankInfo(int middleRank, LevelGridText& ranklist);
  static int GetTargetScore(int difficult, const LevelGridText& levelRankList);
  // The share of bricks expected to need 1, 2, 3, ... hits at a difficulty (1 to 5; others as 1).
  static const std::vector<float>& TargetScoreWeights(int difficult);
  // The recipe of a level, found by its id.
  const InfinityLevelInfo* FindInfinityLevelInfo(int level) const;

  // Development sources; nothing in the game calls them. Text resources "MI/Level1".."MI/Level74"
  // and "TestLevel/Mode1".."TestLevel/Mode30" of the shipped folder.
  void InitTestLevel();
  std::optional<LevelInfo> GetTestLevelInfo(int level) const;
  void InitModeDataInResources();

  // The chapter's levels from a bundle, each asset's whole text through the record checks; with
  // `strict` any level that fails refuses them all. Chapter updates are checked with this same
  // reader before they are stored, so a stored update loads at every later start.
  static std::optional<std::vector<LevelInfo>> ReadChapter(const engine::Bundle& bundle, int chapter,
                                                           const std::string& label, bool strict);

  // Bonus bundle order to map order (entry k of the bundle holds asset "Level" + (k+1)).
  static void rearrangeColorLevel(std::vector<LevelInfo>& table);

 private:
  engine::Sequence InitAll();
  void StartUpdateCheck();
};
