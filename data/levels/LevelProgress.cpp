/*
 * Counts the levels of a chapter and turns a chapter and a level in it into one running number;
 * calls without a list use a fixed table of ten chapters of 100.
 */
#include "data/levels/LevelProgress.h"

#include <cstddef>

namespace {
const std::vector<int>& Defaults() {
  static const std::vector<int> counts(LevelProgress::menuCount, LevelProgress::menuLevels);
  return counts;
}
}  // namespace

std::vector<int> LevelProgress::DefaultMenuLevelsCount() { return Defaults(); }

int LevelProgress::GetOneMenuMaxLevels(int menu) { return GetOneMenuMaxLevels(Defaults(), menu); }

int LevelProgress::GetOneMenuMaxLevels(const std::vector<int>& menuLevelsCount, int menu) {
  if (menu < 1 || static_cast<size_t>(menu) > menuLevelsCount.size()) return 0;
  return menuLevelsCount[static_cast<size_t>(menu) - 1];
}

int LevelProgress::ProgressTranslateToId(int menu, int level) { return ProgressTranslateToId(Defaults(), menu, level); }

int LevelProgress::ProgressTranslateToId(const std::vector<int>& menuLevelsCount, int menu, int level) {
  int id = level;
  // Menu 3, level 5 gives 5 + 100 + 100 = 205; a menu past the list's end adds just the chapters
  // listed.
  for (int c = 1; c < menu && static_cast<size_t>(c) <= menuLevelsCount.size(); ++c) id += menuLevelsCount[c - 1];
  return id;
}
