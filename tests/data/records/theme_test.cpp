/*
 * Exercises the skin record through its shared instance and compares the text it stores under two
 * keys: a list of 39 states and the id of the remembered skin. The states met here are 0 locked, 1
 * owned, 2 in use and 3 on trial. A change made through the instance is expected in storage
 * straight away, so the tests read the text right after the calls. The last suite goes the other
 * way and puts text in storage before the record is first used.
 */
#include <set>
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataTheme.h"
#include "engine/core/Random.h"

using namespace records_test;

namespace {

// The stored state list: every skin locked but the given ones.
std::string States(std::vector<std::pair<int, int>> changes) {
  // Nothing checks the index, so ids must be 0 to 38. States({{0, 2}}) gives a 2 followed by 38
  // zeros.
  std::vector<int> s(39, 0);
  for (auto [id, state] : changes) s[static_cast<size_t>(id)] = state;
  std::string text = "[";
  for (size_t i = 0; i < s.size(); ++i) text += (i ? "," : "") + std::to_string(s[i]);
  return text + "]";
}

class ThemeTest : public RecordsTest {
 protected:
  static DataTheme* Theme() { return DataTheme::Instance(); }
};

TEST_F(ThemeTest, FreshInstallUsesSkinZero) {
  Theme();
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 2}}));
  EXPECT_EQ(Stored("DataSelectThemeName"), "0");
  EXPECT_EQ(Theme()->GetCurrentThemeId(), 0);
  EXPECT_EQ(Theme()->GetBallSize(), 5);
  EXPECT_EQ(Theme()->GetUnlockThemesCount(), 1);
  ASSERT_EQ(Theme()->mThemePrices.size(), 39u);
}

TEST_F(ThemeTest, ATrialEndsWithTheSkinUsedBefore) {
  Theme()->SetDataTheme(2, 2);
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 1}, {2, 2}}));
  EXPECT_EQ(Stored("DataSelectThemeName"), "2");
  Theme()->SetDataTheme(7, 3);
  // The trial turns skin 2 from in use to owned but leaves the remembered id at 2, the skin that
  // the end of the trial returns to.
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 1}, {2, 1}, {7, 3}}));
  EXPECT_EQ(Stored("DataSelectThemeName"), "2");
  EXPECT_EQ(Theme()->GetCurrentThemeId(), 7);
  EXPECT_EQ(Theme()->GetBallSize(), 6);
  // Skins 0 and 2 are owned and 7 is on trial, so a trial counts as unlocked while it lasts.
  EXPECT_EQ(Theme()->GetUnlockThemesCount(), 3);
  Theme()->ClearTryTheme();
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 1}, {2, 2}}));
  EXPECT_EQ(Theme()->GetCurrentThemeId(), 2);
}

TEST_F(ThemeTest, ANewStartEndsARunningTrial) {
  Theme()->SetDataTheme(5, 2);
  Theme()->SetDataTheme(11, 3);
  Restart();
  EXPECT_EQ(Theme()->GetCurrentThemeId(), 5);
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 1}, {5, 2}}));
}

TEST_F(ThemeTest, ASecondTrialLocksTheFirstAgain) {
  Theme()->SetDataTheme(7, 3);
  Theme()->SetDataTheme(8, 3);
  EXPECT_EQ(Theme()->GetDataThemeState(7), 0);
  EXPECT_EQ(Theme()->GetDataThemeState(8), 3);
  EXPECT_EQ(Theme()->GetBallSize(), 8);
  Theme()->ClearTryTheme();
  // Back to skin 0, not 7: the first trial did not become the remembered skin.
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 2}}));
}

TEST_F(ThemeTest, OnlyALockedSkinCanBeTried) {
  Theme()->SetDataTheme(4, 2);
  Theme()->SetDataTheme(10, 2);  // 4 owned, 10 in use
  const std::string before = Stored("DataThemeName");
  Theme()->SetDataTheme(4, 3);
  Theme()->SetDataTheme(10, 3);
  EXPECT_EQ(Stored("DataThemeName"), before);
  EXPECT_EQ(Theme()->GetCurrentThemeId(), 10);
  // Putting the skin in use again keeps it in use.
  Theme()->SetDataTheme(10, 2);
  EXPECT_EQ(Stored("DataThemeName"), before);
  Theme()->SetDataTheme(39, 2);
  Theme()->SetDataTheme(3, 4);
  EXPECT_EQ(Stored("DataThemeName"), before);
}

TEST_F(ThemeTest, LevelSkinsUnlockOnceAndNeverChangeAnOwnedSkin) {
  Theme()->UnlockLevelTheme(3);
  EXPECT_EQ(Theme()->GetDataThemeState(3), 1);
  Theme()->SetDataTheme(6, 2);
  // Skin 6 is in use; dropping it to owned would leave no skin in use.
  Theme()->UnlockLevelTheme(6);
  Theme()->UnlockLevelTheme(3);
  Theme()->UnlockLevelTheme(-1);
  EXPECT_EQ(Stored("DataThemeName"), States({{0, 1}, {3, 1}, {6, 2}}));
}

TEST_F(ThemeTest, OffersAreNeverLevelSkins) {
  engine::Random::InitState(5);
  const std::set<int> levelSkins = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36};
  std::set<int> seen;
  // 39 skins less 12 level skins and skin 0 leave 26 candidates, so 400 draws give about 15
  // apiece, and the fixed seed makes the draws repeat.
  for (int i = 0; i < 400; ++i) {
    const int id = Theme()->GetAvailableTheme();
    ASSERT_EQ(levelSkins.count(id), 0u) << id;
    ASSERT_EQ(Theme()->GetDataThemeState(id), 0);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 26u);  // every sold or video skin but skin 0, which is in use
  for (int id = 0; id < 39; ++id) {
    if (!levelSkins.count(id) && id != 0) Theme()->UnlockLevelTheme(id);
  }
  // With nothing left to offer the answer is 0, an id the draws above cannot return because skin 0
  // is not locked.
  EXPECT_EQ(Theme()->GetAvailableTheme(), 0);
}

TEST_F(ThemeTest, PricesAndBallSizes) {
  // The negative entries fall on exactly the level skins of the test above, from -5 at id 3 to
  // -220 at id 36.
  const std::vector<int> prices = {0,   0,   50,  -5,   0,   50,  -20,  100, 100,  -40,  200, 200, -60,
                                   200, 200, -80, 300,  300, -100, 300, 300, -120, 400, 400, -140, 400,
                                   400, -160, 500, 500, -180, 600, 600, -200, 800, 800, -220, 1000, 1000};
  const std::vector<int> radius = {5, 5, 6, 5, 5, 6, 5, 6, 8, 5, 6, 8, 5, 6, 8, 5, 5, 5, 5, 6,
                                   8, 5, 6, 6, 5, 6, 8, 5, 8, 6, 5, 5, 5, 6, 6, 6, 8, 8, 8};
  for (int id = 0; id < 39; ++id) {
    EXPECT_EQ(Theme()->mThemePrices[static_cast<size_t>(id)].second, prices[static_cast<size_t>(id)]) << id;
    EXPECT_FALSE(Theme()->mThemePrices[static_cast<size_t>(id)].first.empty());
    EXPECT_EQ(Theme()->GetBallSize(id), radius[static_cast<size_t>(id)]) << id;
  }
  EXPECT_EQ(Theme()->GetBallSize(-1), 5);
  EXPECT_EQ(Theme()->GetBallSize(39), 5);
}

struct StoredCase {
  const char* name;
  const char* states;
  const char* select;
  int current;
  std::string after;  // what is stored once the skins are read
  const char* selectAfter;
};

class StoredThemeTest : public ThemeTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredThemeTest, StoredSkinsAreRepairedOnStart) {
  const StoredCase& c = GetParam();
  Store("DataThemeName", c.states);
  // An empty select leaves the key out of storage altogether.
  if (*c.select) Store("DataSelectThemeName", c.select);
  EXPECT_EQ(Theme()->GetCurrentThemeId(), c.current);
  EXPECT_EQ(Theme()->GetDataThemes().size(), 39u);
  EXPECT_EQ(Stored("DataThemeName"), c.after);
  EXPECT_EQ(Stored("DataSelectThemeName"), c.selectAfter);
}

// Entries missing from a short list count as locked, and the unknown state 9 becomes locked too.
// In TrialOfTheRemembered skin 3 loses its trial and skin 2 goes from owned to in use; in
// RememberedSkinLocked skin 2 is still 0, so skin 0 takes over.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredThemeTest,
    ::testing::Values(
        StoredCase{"ShortList", "[1,2]", "1", 1, States({{0, 1}, {1, 2}}), "1"},
        StoredCase{"NullList", "null", "", 0, States({{0, 2}}), "0"},
        StoredCase{"SelectedOutOfRange", "[1,0,1,3]", "57", 0, States({{0, 2}, {2, 1}}), "0"},
        StoredCase{"TrialOfTheRemembered", "[1,0,1,3]", "2", 2, States({{0, 1}, {2, 2}}), "2"},
        StoredCase{"RememberedSkinLocked", "[1,0,0,3]", "2", 0, States({{0, 2}}), "0"},
        StoredCase{"UnknownState", "[9,2]", "1", 1, States({{1, 2}}), "1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
