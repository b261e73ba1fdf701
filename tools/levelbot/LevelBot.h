#pragma once
// The level proof: a simulated player that plays shipped levels on the real in-game screen,
// headless at the fixed step, and reports one CSV line per level.
//   levelbot::LevelPlayer player;  auto report = player.Play(12, false, 1);  CsvLine(*report);
// For each shot it tries a fan of aims from the board saved at the last turn end (the record the
// game resumes from), refines around the best, and keeps the one with the most damage, then the
// fewest bricks near the bottom. It uses no prop and no continue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/DataBoardRecord.h"
#include "tools/levelbot/ProofCsv.h"

class UIControl;
class UIGameLevel;

namespace levelbot {

using LevelReport = proofcsv::ProofLine;

// The board between shots: the game's saved record, and the phase of each lock brick, which the
// record does not keep (a restored lock starts in its first phase).
struct BoardState {
  struct Lock {
    int row = 0, column = 0;
    bool locked = false;
    bool operator==(const Lock&) const = default;
  };
  DataBoardRecordSave record;
  std::vector<Lock> locks;
  bool operator==(const BoardState&) const = default;
};

// What one candidate shot did, from the restored board to its turn end.
struct ShotOutcome {
  float angle = 0;
  bool won = false;
  bool lost = false;
  long long hpLeft = 0;  // hit points on the board and in the rows still to enter
  int lowBricks = 0;     // bricks in the rows next to the dead line, weighted by closeness
  int lowestRow = 0;     // row of the lowest brick that steps down
  int score = 0;
  int stars = 0;         // the board's stars for that score
  int balls = 0;         // balls this shot sent
  double simulated = 0;  // game seconds the shot took
  BoardState end;        // the board at the turn end, launcher where the balls came back
};

// One game world per process: the canvas, the controller, the pools and the in-game screen.
class LevelPlayer {
 public:
  // assetsDir: the shipped folder (empty: the build's).
  explicit LevelPlayer(std::string assetsDir = {});
  ~LevelPlayer();
  LevelPlayer(const LevelPlayer&) = delete;
  LevelPlayer& operator=(const LevelPlayer&) = delete;

  // Plays a level from its first shot to its win or loss; none when it does not load.
  std::optional<LevelReport> Play(int level, bool bonus, uint32_t seed);

  // The steps of Play, for the benchmark: a fresh level, then candidate shots from a saved board.
  bool Start(int level, bool bonus, uint32_t seed);
  const BoardState& StartBoard() const { return start_; }
  ShotOutcome Try(const BoardState& from, float angle, uint32_t shotSeed);

  // A report line brought to the level's current target: the target and the board's stars for
  // the same score (the play never reads the target, so the rest of the line stands). False
  // when the level does not load.
  bool Retarget(LevelReport& report);

  int maxShots = 300;
  bool trace = false;  // each chosen shot on stderr

 private:
  bool BuildWorld();
  void Restore(const BoardState& from);
  ShotOutcome Measure(float angle, int balls, double simulated);
  std::vector<ShotOutcome> Candidates(const BoardState& from, uint32_t shotSeed);

  std::string assetsDir_;
  std::string folder_;
  UIControl* control_ = nullptr;
  UIGameLevel* screen_ = nullptr;
  BoardState start_;
  int level_ = 0;
  bool bonus_ = false;
  bool allLoaded_ = false;
};

// The whole pass: plinkora-levelbot [--main A-B] [--bonus A-B] [--seed N] [--jobs N] [--out FILE]
// [--assets DIR]. With neither range it plays all main and bonus levels.
int RunLevelBot(int argc, char** argv);

}  // namespace levelbot
