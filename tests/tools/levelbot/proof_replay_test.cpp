// The committed level proof stays true: a sample of its levels, played again by the simulated
// player on the real in-game screen, gives exactly the committed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tools/levelbot/LevelBot.h"

namespace {

constexpr int kMainLevels = 1000;
constexpr int kBonusLevels = 100;
// Replayed per chapter and of the bonus levels: the quickest of each, so the sanitizer build
// plays the sample in reasonable time.
constexpr size_t kPerChapter = 2;
constexpr uint32_t kProofSeed = 1;

std::vector<std::string> ProofLines() {
  std::ifstream in(PLINKORA_SOURCE_DIR "/assets-src/levels/proof.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LevelProof, ListsEveryShippedLevelWon) {
  const std::vector<std::string> lines = ProofLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), proofcsv::Header());
  int main = 0, bonus = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto r = proofcsv::Parse(lines[i]);
    ASSERT_TRUE(r) << lines[i];
    EXPECT_TRUE(r->won) << lines[i];
    EXPECT_GE(r->margin, 1) << lines[i];
    EXPECT_EQ(r->level, r->bonus ? ++bonus : ++main) << "levels in order: " << lines[i];
  }
  EXPECT_EQ(main, kMainLevels);
  EXPECT_EQ(bonus, kBonusLevels);
}

// Three stars are within reach of a good run on most levels but not given away: the milestones
// and the hard places of each ten ask for more than the simulated player scored.
TEST(LevelProof, ThreeStarsOnMostLevelsButNotOnTheMilestones) {
  int levels = 0, three = 0;
  for (const std::string& line : ProofLines()) {
    const auto r = proofcsv::Parse(line);
    if (!r) continue;
    ++levels;
    three += r->stars == 3 ? 1 : 0;
    if (!r->bonus && r->level % 10 == 0) EXPECT_LT(r->stars, 3) << line;
    EXPECT_GE(r->stars, 2) << "a won level far below its target: " << line;
  }
  ASSERT_EQ(levels, kMainLevels + kBonusLevels);
  EXPECT_GE(three * 100, 60 * levels);
  EXPECT_LE(three * 100, 80 * levels);
}

// One chapter (0: the bonus levels) a test, so the replays run side by side.
class LevelProofReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelProofReplay, TheCheapestLevelsGiveTheirCommittedLines) {
  const int chapter = GetParam();
  // The chapter's lines from the cheapest to play.
  std::vector<std::pair<long long, std::string>> lines;
  for (const std::string& line : ProofLines())
    if (const auto r = proofcsv::Parse(line); r && (r->bonus ? 0 : (r->level - 1) / 100 + 1) == chapter)
      lines.emplace_back(static_cast<long long>(r->shots) * r->balls, line);
  ASSERT_GE(lines.size(), kPerChapter);
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  levelbot::LevelPlayer player;
  for (size_t i = 0; i < kPerChapter; ++i) {
    const auto committed = proofcsv::Parse(lines[i].second);
    const auto played = player.Play(committed->level, committed->bonus, kProofSeed);
    ASSERT_TRUE(played) << lines[i].second;
    EXPECT_EQ(proofcsv::Line(*played), lines[i].second);
  }
}

// The ten chapters and the bonus levels: 22 levels in all.
INSTANTIATE_TEST_SUITE_P(Chapters, LevelProofReplay, ::testing::Range(0, 11));

// The same saved board and aim give the same turn end, however often it is restored.
TEST(LevelProof, ACandidateShotFromTheSavedBoardRepeatsExactly) {
  levelbot::LevelPlayer player;
  ASSERT_TRUE(player.Start(12, false, kProofSeed));
  const levelbot::BoardState start = player.StartBoard();
  const levelbot::ShotOutcome first = player.Try(start, 70, 5);
  const levelbot::ShotOutcome other = player.Try(start, 120, 5);
  const levelbot::ShotOutcome again = player.Try(start, 70, 5);
  EXPECT_EQ(again.hpLeft, first.hpLeft);
  EXPECT_EQ(again.score, first.score);
  EXPECT_EQ(again.lowestRow, first.lowestRow);
  EXPECT_TRUE(again.end == first.end);
  EXPECT_GT(first.score, 0);
  EXPECT_FALSE(other.end == first.end) << "two aims, one outcome: the restore does not take";
}

}  // namespace
