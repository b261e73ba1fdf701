// Each prop plays its own sound when a ball takes it or passes it; the gift plays none.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/Speaker.h"
#include "tests/pieces/PieceFixture.h"
#include "tests/support/TestSpeaker.h"

namespace piecetest {
namespace {

class PropSounds : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    engine::Audio::StopAll();
    engine::AudioLog::Clear();
    testsupport::MakeSpeaker();
  }
};

TEST_F(PropSounds, EachKindPlaysItsSound) {
  struct Case {
    int code;
    const char* clip;  // none: nothing at all
  };
  const Case cases[] = {{6, "hit_ball"},  {66, "hit_ball"},        {7, "hit_coin"},  {37, nullptr},
                        {8, "hit_double_life"}, {9, "hit_faker"}, {10, "hit_faker"}, {11, "hit_laser"},
                        {13, "hit_laser"}, {45, "hit_faker"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(Reset());
    KeepPlaying();
    Place(c.code, 5, 5);
    NewBall* ball = ShootUpThrough(5, 5);
    Frames(8);
    ball->gameObject()->SetActive(false);
    if (c.clip)
      EXPECT_EQ(engine::AudioLog::Count(c.clip), 1);
    else
      EXPECT_TRUE(engine::AudioLog::Entries().empty());
  }
}

}  // namespace
}  // namespace piecetest
