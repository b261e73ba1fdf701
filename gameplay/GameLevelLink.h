#pragma once
// What the board and its pieces ask of the in-game screen and of the launcher. The in-game
// screen implements it and hands itself to its board (UIBoardLevel::SetGameLevel); a board
// without one (the level editor, tests of the board alone) plays on its own.
#include <string>

class NewBall;

class GameLevelLink {
 public:
  virtual ~GameLevelLink() = default;

  // In-game screen.
  virtual bool IsGameOver() const = 0;       // its game-over flag: no save while it is set
  virtual void ShowGameOver() = 0;           // the dead line saw a brick
  virtual void GameOver(int reason) = 0;     // a brick stepped into row 0
  virtual void CheckGameWinAndSpeedUp() = 0; // after a brick died during play
  virtual void UpdateScore(int score) = 0;   // the score text
  virtual void ShowFinalScore(int score) = 0;
  virtual void ShowWin() = 0;                // waits, then opens the win dialog
  virtual bool IsPause() const = 0;          // a pop-up floats over the screen
  virtual bool IsFinished() const = 0;       // the game has already been finished
  virtual int GetCurrentBallCount() const = 0;
  virtual int GetDiamondCount() const = 0;
  virtual void SetDiamondCount(int count) = 0;
  // One diamond collected on the board (a diamond brick left it): counted and the counter shown.
  // A screen without a counter only counts it.
  virtual void AddAndShowDiamondText() { SetDiamondCount(GetDiamondCount() + 1); }
  virtual void ClearUndoFlag() = 0;
  virtual void ClearIronFlag() = 0;
  virtual void ShowInputMask(bool shown) = 0;
  // A collectable prop: balls of the level (mCurrentBallsNum) for the next shots. A board without
  // a screen has nobody to give them to.
  virtual void AddCurrentBallsNum(int /*count*/) {}

  // Launcher.
  virtual bool IsShooting() const = 0;        // a shot is under way
  virtual float ShooterBallLocalX() const = 0;
  virtual void SaveSpecialBallNum() = 0;
  virtual void OnSomethingHit() = 0;          // restarts the idle count (ResetUselessTime)
  // The level counts of special balls that collectable props raise, by the launcher's names.
  enum SpecialBallNum {
    mFourPowerNum, mThreePowerNum, mTwoPowerNum, mLaserColumnNum, mLaserRowNum, mLaserCrossNum,
    mBoomNum, mSnowNum, mBoomThreeNum, mBoomPowerNum, mAroundHitNum
  };
  virtual void AddSpecialBallNum(SpecialBallNum /*which*/) {}
  // The second ball of a split: the launcher turns `ball` one way and releases a copy the other.
  virtual void CreateFakerBall(NewBall* /*ball*/) {}

  // For the state dump.
  virtual int ShotCount() const = 0;
  virtual int BallsInFlight() const = 0;
  virtual std::string PlayState() const = 0;  // "aim", "shoot", "settle", "won", "lost"
};
