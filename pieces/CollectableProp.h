#pragma once
// The one-use items: the first ball to pass takes the item for the player (more balls, a
// special ball for the rest of the level, a diamond, the in-level gift) and the item leaves the
// board at once with its burst. Later balls find nothing. One class per item kind, each naming
// what it gives:
//   class NewAddTwoBall : public pieces::BallItem<2> { ... };
#include <cstdint>

#include "gameplay/GameLevelLink.h"
#include "gameplay/NewPropParent.h"

class UIBoardLevel;

namespace pieces {

class CollectableProp : public NewPropParent {
 public:
  int32_t mRank = 1;  // uses left

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void PropHit() override;
  // Leaves the board with its burst, whoever asks (the take, the dead line); gives nothing.
  void Death(bool playparticle) override;

 protected:
  enum class Burst { AddBall, Coin, None };
  // What the take gives; the link is none on a board without a screen.
  virtual void Give(UIBoardLevel* board, GameLevelLink* link) = 0;
  virtual void PlaySound() const;
  virtual Burst BurstKind() const { return Burst::AddBall; }
};

// `Balls` more balls for the next shots and, for a special-ball item, one more ball of that
// kind in every later shot of the level.
template <int Balls, int Special = -1>
class BallItem : public CollectableProp {
 protected:
  void Give(UIBoardLevel*, GameLevelLink* link) override {
    if (!link) return;
    link->AddCurrentBallsNum(Balls);
    if constexpr (Special >= 0) link->AddSpecialBallNum(static_cast<GameLevelLink::SpecialBallNum>(Special));
  }
};

}  // namespace pieces
