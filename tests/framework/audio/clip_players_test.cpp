// The two clip players: the device's cached low-latency sources, the desktop editor's growing pool
// of sources, the sound switch, and the sixteen named effects.
#include <string>

#include "engine/audio/Audio.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/audio/SoundManager.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace uikit {
namespace {

class ClipPlayers : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::Audio::StopAll();
  }
  // A fresh world on the desktop editor (true) or the device (false).
  void Profile(bool editor) {
    engine::MainLoop::ResetWorld();
    engine::AudioLog::Clear();
    engine::AppConfig::Current().editor = editor;
  }
  static int Plays() { return static_cast<int>(engine::AudioLog::Entries().size()); }
};

TEST_F(ClipPlayers, OnTheEditorOverlappingClicksGrowThePoolAndIdleSourcesAreReused) {
  Profile(true);
  AudioSourcePool* pool = AudioSourcePool::Instance();
  EXPECT_EQ(pool->defaultPath, "Sound/");
  pool->PlaySound("btn_click.mp3");
  pool->PlaySound("btn_click.mp3");
  ASSERT_EQ(pool->mAudioSourceList.size(), 2u);
  EXPECT_EQ(engine::AudioLog::Count("btn_click"), 2);
  EXPECT_TRUE(pool->mAudioSourceList[0]->isPlaying());
  EXPECT_TRUE(pool->mAudioSourceList[1]->isPlaying());
  Frames(30);  // both clicks have ended
  pool->PlaySound("btn_click.mp3");
  EXPECT_EQ(pool->mAudioSourceList.size(), 2u);
  EXPECT_TRUE(pool->mAudioSourceList[0]->isPlaying()) << "the first idle source plays";
  EXPECT_FALSE(pool->mAudioSourceList[1]->isPlaying());
  EXPECT_TRUE(pool->cachedAudios.empty());
}

TEST_F(ClipPlayers, OnTheDeviceEachFileHasOneCachedSourceWhosePlaysMix) {
  Profile(false);
  AudioSourcePool* pool = AudioSourcePool::Instance();
  pool->PlaySound("btn_click.mp3");
  pool->PlaySound("btn_click.mp3");
  pool->PlaySound("se_btnclick.wav");
  EXPECT_EQ(engine::AudioLog::Count("btn_click"), 2);
  EXPECT_EQ(engine::AudioLog::Count("se_btnclick"), 1);
  EXPECT_EQ(pool->cachedAudios.size(), 2u);
  EXPECT_TRUE(pool->mAudioSourceList.empty());
  // A missing file is remembered as nothing to play.
  pool->PlaySound("no_such_sound.mp3");
  EXPECT_EQ(pool->cachedAudios.count("Sound/no_such_sound.mp3"), 1u);
  EXPECT_EQ(Plays(), 3);
}

TEST_F(ClipPlayers, WithTheGameSoundOffNothingPlaysOnEitherPath) {
  for (bool editor : {true, false}) {
    SCOPED_TRACE(editor);
    Profile(editor);
    QovUIHooks::SetGameSound(false);
    AudioSourcePool::Instance()->PlaySound("btn_click.mp3");
    EXPECT_EQ(Plays(), 0);
    EXPECT_TRUE(AudioSourcePool::Instance()->mAudioSourceList.empty());
    QovUIHooks::SetGameSound(true);
    AudioSourcePool::Instance()->PlaySound("btn_click.mp3");
    EXPECT_EQ(Plays(), 1);
  }
}

TEST_F(ClipPlayers, AMissingFileOnTheEditorPlaysNothingAndAddsNoSource) {
  Profile(true);
  AudioSourcePool::Instance()->PlaySound("no_such_sound.mp3");
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(AudioSourcePool::Instance()->mAudioSourceList.empty());
}

TEST_F(ClipPlayers, TheNamedEffectsPlayByKeyOnlyFromTheirTable) {
  struct Case {
    const char* key;
    const char* clip;  // null: nothing plays
  };
  const Case cases[] = {
      {"match", "match"},               // "match.mp3", shipped as a wave
      {"se_questreward", "se_questreward"},
      {"se_usehint", "se_usehint"},
      {"btn_click", nullptr},           // a sound file, but not one of the sixteen
      {"se_usehint.wav", nullptr},      // keys have no extension
      {"", nullptr},
  };
  for (bool editor : {true, false}) {
    SCOPED_TRACE(editor);
    Profile(editor);
    QovUIHooks::SetGameSound(false);  // its callers test the switch, not the manager
    SoundManager* m = SoundManager::Instance();
    EXPECT_EQ(m->audioFileList.size(), 16u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      engine::AudioLog::Clear();
      m->PlaySound(c.key);
      ASSERT_EQ(Plays(), c.clip ? 1 : 0);
      if (c.clip) {
        EXPECT_EQ(engine::AudioLog::Entries()[0].clip, c.clip);
      }
    }
    EXPECT_EQ(editor ? m->cachedAudiosEditor.size() : m->cachedAudios.size(), 16u);
    if (editor) {
      EXPECT_EQ(m->cachedAudiosEditor["se_btnclick"], "Sound/se_btnclick.wav");
      EXPECT_TRUE(m->audioSource);
    }
  }
  QovUIHooks::SetGameSound(true);
}

}  // namespace
}  // namespace uikit
