/*
 * Keeps a state for each ball skin and the id of the skin to fall back on. Awake repairs both
 * stored records before the rest uses them, then sorts the skins by ball size and builds the price
 * list. SetDataTheme moves the player between skins, and ClearTryTheme ends a trial by putting the
 * remembered skin back. Changes to the states are saved by the method that makes them.
 */
#include "data/records/DataTheme.h"

#include <algorithm>

#include "data/save/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

struct ThemeRow {
  const char* name;
  int price;
  int radius;
};

// The position of a row is the skin's id, and the saved states are stored in the same order, so
// new rows belong at the end. GetAvailableTheme skips skins with a negative price.
constexpr ThemeRow kThemes[DataTheme::kThemeCount] = {
    {"Classic", 0, 5},     {"Snow", 0, 5},        {"Ruby", 50, 6},       {"Rookie", -5, 5},
    {"Mint", 0, 5},        {"Amber", 50, 6},      {"Scout", -20, 5},     {"Ocean", 100, 6},
    {"Lava", 100, 8},      {"Ranger", -40, 5},    {"Jade", 200, 6},      {"Comet", 200, 8},
    {"Knight", -60, 5},    {"Coral", 200, 6},     {"Nebula", 200, 8},    {"Captain", -80, 5},
    {"Pearl", 300, 5},     {"Onyx", 300, 5},      {"Veteran", -100, 5},  {"Sunset", 300, 6},
    {"Planet", 300, 8},    {"Champion", -120, 5}, {"Frost", 400, 6},     {"Blossom", 400, 6},
    {"Hero", -140, 5},     {"Thunder", 400, 6},   {"Galaxy", 400, 8},    {"Master", -160, 5},
    {"Meteor", 500, 8},    {"Aurora", 500, 6},    {"Legend", -180, 5},   {"Crystal", 600, 5},
    {"Shadow", 600, 5},    {"Titan", -200, 6},    {"Phoenix", 800, 6},   {"Dragon", 800, 6},
    {"Mythic", -220, 8},   {"Supernova", 1000, 8}, {"Eclipse", 1000, 8},
};

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

void DataTheme::Awake() {
  if (auto stored = GameSaveData::Load<std::vector<int>>(DataThemeName)) {
    themes = std::move(*stored);
    // Older or damaged lists: missing skins are locked, extra entries name no skin.
    themes.resize(kThemeCount, kLocked);
    for (int& state : themes) {
      if (state < kLocked || state > kOnTrial) state = kLocked;
    }
  } else {
    themes.assign(kThemeCount, kLocked);
    themes[0] = kInUse;
  }
  SaveThemes();

  // Emptied first, so that waking again does not list a skin twice.
  ballSize1List.clear();
  ballSize2List.clear();
  ballSize3List.clear();
  for (int id = 0; id < kThemeCount; ++id) {
    switch (kThemes[id].radius) {
      case BallSize1: ballSize1List.push_back(id); break;
      case BallSize2: ballSize2List.push_back(id); break;
      default: ballSize3List.push_back(id); break;
    }
  }

  lastSelectTheme = GameSaveData::Load<int>(DataSelectThemeName);
  // ClearTryTheme below uses this id as an index, so it has to be valid by then.
  if (!ValidId(lastSelectTheme)) lastSelectTheme = 0;
  SaveSelect();

  ClearTryTheme();

  mThemePrices.clear();
  for (const ThemeRow& row : kThemes) mThemePrices.emplace_back(row.name, row.price);
}

int DataTheme::GetDataThemeState(int id) const { return ValidId(id) ? themes[static_cast<size_t>(id)] : kLocked; }

int DataTheme::GetUnlockThemesCount() const {
  return static_cast<int>(std::count_if(themes.begin(), themes.end(), [](int s) { return s != kLocked; }));
}

// Clears the current place before filling it: a running trial is locked again and the skin in use
// becomes owned. Starting a trial of skin 7 while 4 is in use remembers 4 for ClearTryTheme. A
// second trial started during the first finds no skin in use, so the remembered 4 stays.
void DataTheme::SetDataTheme(int id, int state) {
  if (!ValidId(id) || state < kLocked || state > kOnTrial) {
    engine::Log::Warning("SetDataTheme: no skin " + std::to_string(id) + " in state " + std::to_string(state));
    return;
  }
  if (state == kOnTrial && themes[static_cast<size_t>(id)] != kLocked) {
    engine::Log::Warning("SetDataTheme: skin " + std::to_string(id) + " is not locked, no trial");
    return;
  }
  for (size_t i = 0; i < themes.size(); ++i) {
    if (themes[i] == kOnTrial) {
      themes[i] = kLocked;
    } else if (themes[i] == kInUse) {
      themes[i] = kOwned;
      if (state == kOnTrial) lastSelectTheme = static_cast<int>(i);
    }
  }
  themes[static_cast<size_t>(id)] = state;
  if (state == kInUse) lastSelectTheme = id;
  SaveThemes();
  SaveSelect();
}

// A trial takes precedence. If a stored list marks several skins as in use, the highest id wins;
// with none it is skin 0.
int DataTheme::GetCurrentThemeId() const {
  for (size_t i = 0; i < themes.size(); ++i) {
    if (themes[i] == kOnTrial) return static_cast<int>(i);
  }
  for (size_t i = themes.size(); i-- > 0;) {
    if (themes[i] == kInUse) return static_cast<int>(i);
  }
  return 0;
}

// Unlike SetDataTheme, this leaves the skin in use as it is, and a skin that is already unlocked
// stays untouched.
void DataTheme::UnlockLevelTheme(int id) {
  if (!ValidId(id) || themes[static_cast<size_t>(id)] != kLocked) return;
  themes[static_cast<size_t>(id)] = kOwned;
  SaveThemes();
}

int DataTheme::GetBallSize(int id) const {
  if (Contains(ballSize1List, id)) return BallSize1;
  if (Contains(ballSize2List, id)) return BallSize2;
  if (Contains(ballSize3List, id)) return BallSize3;
  return BallSize1;
}

// Draws from the locked skins whose price is 0 or more. With none left the result is 0, and the
// draw is not reached with an empty list.
int DataTheme::GetAvailableTheme() const {
  std::vector<int> offers;
  for (int id = 0; id < kThemeCount; ++id) {
    if (themes[static_cast<size_t>(id)] == kLocked && kThemes[id].price >= 0) offers.push_back(id);
  }
  if (offers.empty()) return 0;
  return offers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(offers.size())))];
}

void DataTheme::ClearTryTheme() {
  bool anyInUse = false;
  for (int& state : themes) {
    if (state == kOnTrial) state = kLocked;
    if (state == kInUse) anyInUse = true;
  }
  // SetDataTheme leaves no skin in use while a trial runs, so the remembered one steps in here.
  // Skin 0 is the last resort and is put in use even if it was locked.
  if (!anyInUse) {
    // A remembered skin that is no longer owned cannot come back for free.
    if (themes[static_cast<size_t>(lastSelectTheme)] == kLocked && lastSelectTheme != 0) {
      engine::Log::Warning("ClearTryTheme: skin " + std::to_string(lastSelectTheme) + " is locked, using skin 0");
      lastSelectTheme = 0;
      SaveSelect();
    }
    themes[static_cast<size_t>(lastSelectTheme)] = kInUse;
  }
  SaveThemes();
}

void DataTheme::DebugToUnlockTheme() {
  for (int& state : themes) {
    if (state != kLocked) continue;
    state = kOwned;
    SaveThemes();
  }
}

void DataTheme::SaveThemes() { GameSaveData::Save(DataThemeName, themes); }

void DataTheme::SaveSelect() { GameSaveData::Save(DataSelectThemeName, lastSelectTheme); }
