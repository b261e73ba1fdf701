// The sound-effect player against the engine's recording audio output: which clip and source each
// operation plays, the once-per-frame throttle of burst sounds, and the sound switch.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/Speaker.h"
#include "tests/framework/ui/UiKitFixture.h"
#include "tests/support/TestSpeaker.h"

namespace uikit {
namespace {

class SpeakerTest : public UiKitTest {
 protected:
  // StopAll silences what an earlier test left playing, since the sound switch test counts the
  // playing sources.
  void SetUp() override {
    UiKitTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::Audio::StopAll();
  }
  // A player whose two sources sit on objects of their own, so the log tells them apart.
  static Speaker* Make() { return testsupport::MakeSpeaker(); }
  static int Plays() { return static_cast<int>(engine::AudioLog::Entries().size()); }
};

// One row per play method. The member pointer lets one loop call them all, and throttled marks the
// sounds that repeated calls in a single frame play only once.
struct Op {
  const char* name;
  void (Speaker::*play)();
  const char* clip;
  bool throttled;
};

// The clip is spelled out because it does not always follow from the method name: PlayUseProp
// plays click_prop and PlayBuyItem plays buy.
const Op kOps[] = {
    {"PlayGetGift", &Speaker::PlayGetGift, "get_gift", false},
    {"PlayShoot", &Speaker::PlayShoot, "shoot", false},
    {"PlayNextFloor", &Speaker::PlayNextFloor, "next_floor", false},
    {"PlayHitBrick", &Speaker::PlayHitBrick, "hit_brick", true},
    {"PlayHitBall", &Speaker::PlayHitBall, "hit_ball", true},
    {"PlayHitCoin", &Speaker::PlayHitCoin, "hit_coin", true},
    {"PlayHitDoubleLife", &Speaker::PlayHitDoubleLife, "hit_double_life", true},
    {"PlayHitFaker", &Speaker::PlayHitFaker, "hit_faker", true},
    {"PlayHitLaser", &Speaker::PlayHitLaser, "hit_laser", true},
    {"PlayBreakBrick", &Speaker::PlayBreakBrick, "break_brick", true},
    {"PlayCleanBrick", &Speaker::PlayCleanBrick, "clean_brick", true},
    {"PlayHitDeadLine", &Speaker::PlayHitDeadLine, "hit_dead_line", true},
    {"PlayGameWin", &Speaker::PlayGameWin, "game_win", false},
    {"PlayGameLose", &Speaker::PlayGameLose, "game_lose", false},
    {"PlayGetStar", &Speaker::PlayGetStar, "get_star", false},
    {"PlayNewCheckpoint", &Speaker::PlayNewCheckpoint, "new_checkpoint", false},
    {"PlayBomb", &Speaker::PlayBomb, "bomb", true},
    {"PlayRocketShoot", &Speaker::PlayRocketShoot, "rocket_shoot", true},
    {"PlayRocketCrush", &Speaker::PlayRocketCrush, "rocket_crush", true},
    {"PlayElectricity", &Speaker::PlayElectricity, "electricity", true},
    {"PlayIceShoot", &Speaker::PlayIceShoot, "ice_shoot", true},
    {"PlayIceCrush", &Speaker::PlayIceCrush, "ice_crush", true},
    {"PlayPlane", &Speaker::PlayPlane, "plane", true},
    {"PlayRocket", &Speaker::PlayRocket, "rocket", true},
    {"PlayGiftBox", &Speaker::PlayGiftBox, "gift_box", true},
    {"PlayBoomBall", &Speaker::PlayBoomBall, "boom_ball", true},
    {"PlayUseProp", &Speaker::PlayUseProp, "click_prop", true},
    {"PlayBuyItem", &Speaker::PlayBuyItem, "buy", false},
    {"PlayGetCoin", &Speaker::PlayGetCoin, "get_coin", false},
    {"PlayStartRoll", &Speaker::PlayStartRoll, "start_roll", false},
};

TEST_F(SpeakerTest, EachOperationPlaysItsClipAndBurstSoundsOnlyOncePerFrame) {
  Speaker* s = Make();
  ASSERT_EQ(Speaker::Instance.Get(), s);
  for (const Op& op : kOps) {
    SCOPED_TRACE(op.name);
    // Three calls in one frame log 3 plays, or 1 if throttled; the single call a frame later
    // brings the totals to 4 or 2.
    engine::AudioLog::Clear();
    (s->*op.play)();
    (s->*op.play)();
    (s->*op.play)();
    ASSERT_EQ(Plays(), op.throttled ? 1 : 3);
    // A reference into the log's vector, which the play after Frames may reallocate, so r is read
    // only before it.
    const engine::AudioPlayRecord& r = engine::AudioLog::Entries().front();
    EXPECT_EQ(r.clip, op.clip);
    EXPECT_TRUE(r.oneShot) << "mixed over what the source plays";
    EXPECT_EQ(r.volume, 1);
    // Only the brick hit has a source of its own.
    EXPECT_EQ(r.source, std::string(op.play == &Speaker::PlayHitBrick ? "SoundSource" : "MusicSource"));
    // The next frame plays again.
    Frames(1);
    (s->*op.play)();
    EXPECT_EQ(Plays(), op.throttled ? 2 : 4);
    // Lets the key just recorded expire, so the next row starts with an empty list.
    Frames(1);
  }
}

TEST_F(SpeakerTest, DifferentBurstSoundsInOneFrameAllPlay) {
  Speaker* s = Make();
  // The throttle works per sound, not across the whole player: 120 calls leave 3 plays and 3
  // entries in the list, and the next frame's update empties it.
  for (int ball = 0; ball < 40; ++ball) {
    s->PlayHitBrick();
    s->PlayBomb();
    s->PlayHitLaser();
  }
  EXPECT_EQ(engine::AudioLog::Count("hit_brick"), 1);
  EXPECT_EQ(engine::AudioLog::Count("bomb"), 1);
  EXPECT_EQ(engine::AudioLog::Count("hit_laser"), 1);
  EXPECT_EQ(s->playingAudioInfoList.size(), 3u);
  Frames(1);
  EXPECT_TRUE(s->playingAudioInfoList.empty());
}

// Collisions report in the fixed steps, which run before the frame's update: a key recorded there
// lives through the next frame's fixed steps and is forgotten in that frame's update.
TEST_F(SpeakerTest, AHitInAFixedStepHoldsItsKeyUntilTheNextFramesUpdate) {
  Speaker* s = Make();
  struct Hitter : engine::Component {
    Speaker* speaker = nullptr;
    void FixedUpdate() override { speaker->PlayHitBrick(); }
  };
  engine::SceneObject::Create("Balls")->AddComponent<Hitter>()->speaker = s;
  engine::Time::SetTimeScale(2);  // one or two fixed steps in every frame
  Frames(30);
  // Put back before the assertions, because ASSERT_EQ leaves the test at once when it fails.
  engine::Time::SetTimeScale(1);
  const std::vector<engine::AudioPlayRecord>& plays = engine::AudioLog::Entries();
  // A hit in frame 1 keeps its key through that frame's update, blocks the steps of frame 2 and is
  // dropped in frame 2's update, so frame 3 plays again. With at least one step in every frame, 30
  // frames give 15 plays, each 2 frames after the one before.
  ASSERT_EQ(plays.size(), 15u);
  for (size_t i = 1; i < plays.size(); ++i) EXPECT_EQ(plays[i].frame, plays[i - 1].frame + 2);
}

TEST_F(SpeakerTest, TheSoundSwitch) {
  bool stored = true;
  int writes = 0;
  QovUIHooks::SetSoundSwitch([&] { return stored; }, [&](bool on) {
    stored = on;
    ++writes;
  });
  // Must come before Make, because the player reads the switch as it wakes.
  stored = false;
  Speaker* s = Make();
  EXPECT_FALSE(s->mSoundIsOn) << "read from the settings when it wakes";
  s->PlayShoot();
  s->PlayHitBrick();
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(s->playingAudioInfoList.empty()) << "no key is recorded while off";

  s->SetGameSound(true);
  EXPECT_TRUE(stored);
  EXPECT_EQ(writes, 1);
  s->PlayGameWin();
  // Still the same frame as the muted hit above: a key recorded while off would block this one and
  // leave only one play.
  s->PlayHitBrick();
  EXPECT_EQ(Plays(), 2);
  // Switching off does not stop what plays.
  const int playing = engine::Audio::PlayingCount();
  ASSERT_GT(playing, 0);
  s->SetGameSound(false);
  EXPECT_EQ(engine::Audio::PlayingCount(), playing);
  EXPECT_FALSE(stored);
  // The new frame drops the key of hit_brick, so only the switch can keep the next hit silent.
  Frames(1);
  s->PlayHitBrick();
  EXPECT_EQ(Plays(), 2);
  s->SetGameMusic(true);  // no music: nothing changes
  EXPECT_FALSE(s->mSoundIsOn);
  EXPECT_EQ(writes, 2);
}

TEST_F(SpeakerTest, MissingSourcesAndClipsAreMadeWhenItWakes) {
  // Created without MakeSpeaker, so nothing here assigns a source or a clip; waking has to provide
  // two separate sources and the clips itself.
  Speaker* s = engine::SceneObject::Create("Speaker")->AddComponent<Speaker>();
  ASSERT_TRUE(s->mMusic);
  ASSERT_TRUE(s->mSound);
  EXPECT_NE(s->mMusic.Get(), s->mSound.Get());
  ASSERT_TRUE(s->mAudioStartRoll);
  EXPECT_EQ(s->mAudioStartRoll->name(), "start_roll");
  s->PlayStartRoll();
  EXPECT_EQ(engine::AudioLog::Count("start_roll"), 1);
  // DestroyImmediate takes effect without waiting for a frame, so Instance is already empty on the
  // next line, and s must not be used again.
  engine::DestroyImmediate(s->gameObject());
  EXPECT_FALSE(Speaker::Instance);
}

}  // namespace
}  // namespace uikit
