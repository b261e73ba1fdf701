#pragma once
// Level numbering shared by the level loaders, the chapter updates and the progress record:
// chapter c (from 1) holds main levels 100 x (c - 1) + 1 to 100 x c.
#include <vector>

#include "engine/core/TypeName.h"

class LevelProgress {
  ENGINE_STATIC_TYPE_NAME("LevelProgress")

  static constexpr int levelCount = 1000;  // main levels that come with the game
  static constexpr int menuCount = 10;     // chapters
  static constexpr int menuLevels = 100;   // levels of one chapter
  static constexpr int colorfulLevelCount = 100;  // bonus levels, one per place of the bonus unlock list

  // Ten entries of 100, the shape the progress record keeps in its menuLevelsCount.
  static std::vector<int> DefaultMenuLevelsCount();

  // The levels of chapter `menu` (from 1); 0 for a chapter that does not exist.
  static int GetOneMenuMaxLevels(int menu);
  static int GetOneMenuMaxLevels(const std::vector<int>& menuLevelsCount, int menu);

  // `level` plus the levels of every chapter before `menu`; menu 0 or 1 gives `level`.
  static int ProgressTranslateToId(int menu, int level);
  static int ProgressTranslateToId(const std::vector<int>& menuLevelsCount, int menu, int level);
};
