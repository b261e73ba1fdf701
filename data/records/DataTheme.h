#pragma once
// The 39 ball skins: the state of each, the skin last put in use, how each one is unlocked and
// the ball radius that goes with it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"

class DataTheme : public Singleton<DataTheme> {
  ENGINE_TYPE_NAME("DataTheme")

  static constexpr std::string_view DataThemeName = "DataThemeName";
  static constexpr std::string_view DataSelectThemeName = "DataSelectThemeName";

  static constexpr int kThemeCount = 39;
  // Skin states.
  static constexpr int kLocked = 0;
  static constexpr int kOwned = 1;
  static constexpr int kInUse = 2;
  static constexpr int kOnTrial = 3;

  // Ball radius in board units of the three size lists.
  static constexpr int BallSize1 = 5;
  static constexpr int BallSize2 = 6;
  static constexpr int BallSize3 = 8;

  // (display name, price) by id: above 0 diamonds, 0 a rewarded video, below 0 a level skin
  // granted once that many levels are finished.
  std::vector<std::pair<std::string, int>> mThemePrices;

  void Awake() override;

  int GetDataThemeState(int id) const;
  const std::vector<int>& GetDataThemes() const { return themes; }
  int GetUnlockThemesCount() const;
  // Puts `id` in `state`; the skin in use or on trial before steps aside. A trial is only
  // taken for a locked skin.
  void SetDataTheme(int id, int state);
  int GetCurrentThemeId() const;
  void UnlockLevelTheme(int id);
  int GetBallSize(int id) const;
  int GetBallSize() const { return GetBallSize(GetCurrentThemeId()); }
  // A random locked skin that is sold or given for a video (never a level skin); 0 when none.
  int GetAvailableTheme() const;
  // Ends a trial: the trial skin is locked again and the skin used before comes back.
  void ClearTryTheme();
  void DebugToUnlockTheme();

  int GetLastSelectTheme() const { return lastSelectTheme; }

 private:
  static bool ValidId(int id) { return id >= 0 && id < kThemeCount; }
  void SaveThemes();
  void SaveSelect();

  std::vector<int> themes;
  int lastSelectTheme = 0;
  std::vector<int> ballSize1List;
  std::vector<int> ballSize2List;
  std::vector<int> ballSize3List;
};
