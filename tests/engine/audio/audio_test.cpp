// Sound clips by resource path, sources, the recorder that headless runs and tests listen to,
// and the mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// 16-bit mono PCM of the given length, a plain tone.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
  std::filesystem::create_directories(file.parent_path());
  // Two bytes per sample: half a second at 22050 Hz is 11025 samples and 22050 data bytes.
  auto samples = static_cast<uint32_t>(seconds * rate);
  uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Numbers go out in the byte order of the machine, and WAV is little-endian, so the helper
  // relies on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // A 16-byte format block follows: PCM, one channel, the rate, bytes per second, bytes per sample
  // frame and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // A sawtooth from -10000 to 9600 that repeats every 50 samples, 441 Hz at the default rate. The
  // unsigned subtraction wraps for small i, and the cast to 16 bits brings the negative value
  // back.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>((i % 50) * 400 - 10000)));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clock time and counter together give each test its own directory, so neither a leftover file
    // nor a test running alongside can get in the way.
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("plinkora_audio_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" + std::to_string(counter++));
    WriteWav(dir / "Sound" / "btn_click.wav", 0.5);
    WriteWav(dir / "Sound" / "se_win.wav", 1.0);
    AppConfig::Current().assetsDir = dir.string();
    Log::SetStderr(false);
    // The sink captures this fixture, so TearDown() has to remove it before the fixture goes away.
    Log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
    MainLoop::ResetWorld();
    // Starts without a sound device; only the mixer test switches to the real one.
    Audio::Init(true);
    // The recorder is shared by all tests, so entries from an earlier one have to go.
    AudioLog::Clear();
  }
  void TearDown() override {
    // Scene objects go first, while the audio system that their sources use is still running.
    MainLoop::ResetWorld();
    Audio::Shutdown();
    AppConfig::Current().assetsDir.clear();
    Log::SetSink(nullptr);
    Log::SetStderr(true);
    // With an error code, a directory that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::RunFrame();
  }
  // Counts log lines that contain the text, not the number of times it occurs.
  int CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  static AudioSource* MakeSource(const std::string& name) {
    return SceneObject::Create(name)->AddComponent<AudioSource>();
  }

  std::filesystem::path dir;
  std::vector<std::string> logLines;
};

}  // namespace

TEST_F(AudioTest, ClipsResolveByNameWithExtensionFallback) {
  struct Case {
    const char* path;
    bool found;
  };
  // The extension is only a hint, since one WAV answers to four spellings. The base name must
  // match in full, so "Sound/btn" does not find btn_click.
  const Case cases[] = {
      {"Sound/btn_click.mp3", true},  // the game's name, shipped as WAV
      {"Sound/btn_click.wav", true},
      {"Sound/btn_click", true},
      {"Sound/btn_click.ogg", true},
      {"Sound/nothing.mp3", false},
      {"Sound/btn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    AudioClipPtr clip = AudioClip::Load(c.path);
    ASSERT_EQ(clip != nullptr, c.found);
    if (!clip) continue;
    EXPECT_EQ(clip->name(), "btn_click");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    EXPECT_EQ(clip->frequency(), 22050);
  }
  // Equal pointers: both loads give the same clip object, not two decoded copies.
  EXPECT_EQ(AudioClip::Load("Sound/btn_click.mp3"), AudioClip::Load("Sound/btn_click.mp3"));
  // The file-address form the clip players use.
  AudioClipPtr byUrl = AudioClip::FromFile("file://" + (dir / "Sound" / "se_win.mp3").string());
  // The address asks for se_win.mp3 while only se_win.wav was written, so the fallback covers this
  // form as well.
  ASSERT_NE(byUrl, nullptr);
  EXPECT_EQ(byUrl->name(), "se_win");
  EXPECT_NEAR(byUrl->length(), 1.0f, 1e-3f);
}

TEST_F(AudioTest, RecorderLogsEachPlayWithItsFrame) {
  AudioSource* source = MakeSource("Speaker");
  AudioClipPtr click = AudioClip::Load("Sound/btn_click.mp3");
  AudioClipPtr win = AudioClip::Load("Sound/se_win");
  Frames(3);
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(click);  // mixes with the first
  Frames(2);
  source->SetVolume(0.8f);
  source->SetClip(win);
  source->SetLoop(true);
  source->Play();

  const auto& log = AudioLog::Entries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].clip, "btn_click");
  // The world was reset in SetUp(), so the frame number equals the frames run here: 3 now, and 5
  // after two more.
  EXPECT_EQ(log[0].frame, 3);
  EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
  EXPECT_TRUE(log[0].oneShot);
  EXPECT_FALSE(log[0].loop);
  EXPECT_EQ(log[0].source, "Speaker");
  EXPECT_EQ(log[1].frame, 3);
  EXPECT_FLOAT_EQ(log[1].volume, 1);
  EXPECT_EQ(log[2].clip, "se_win");
  EXPECT_EQ(log[2].frame, 5);
  EXPECT_FLOAT_EQ(log[2].volume, 0.8f);
  EXPECT_FALSE(log[2].oneShot);
  EXPECT_TRUE(log[2].loop);
  EXPECT_EQ(AudioLog::Count("btn_click"), 2);

  source->SetMute(true);
  source->PlayOneShot(click);
  // A muted source still leaves an entry, with volume 0, instead of being passed over.
  EXPECT_FLOAT_EQ(AudioLog::Entries().back().volume, 0);
}

TEST_F(AudioTest, IsPlayingLastsTheClipLengthInGameTime) {
  AudioSource* source = MakeSource("Pool");
  AudioClipPtr click = AudioClip::Load("Sound/btn_click");  // 0.5 s = 30 frames
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(click);
  EXPECT_TRUE(source->isPlaying());
  // 29 frames are 0.483 s and 31 are 0.517 s; the checks stay a frame away from the exact end at
  // 30.
  Frames(29);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  // A time scale does not stretch sounds.
  Time::SetTimeScale(0.25f);
  source->PlayOneShot(click);
  // 32 frames are 0.533 s unscaled but only 0.133 s at a quarter of the speed, so the sound ends
  // only if the scale is ignored.
  Frames(32);
  EXPECT_FALSE(source->isPlaying());
  Time::SetTimeScale(1);

  // Looping plays until stopped; a pause holds time still for sounds.
  source->SetClip(click);
  source->SetLoop(true);
  source->Play();
  // Two seconds, four times the length of the clip.
  Frames(120);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(false);
  source->Play();
  Audio::SetPaused(true);
  // A full second passes, twice the clip, and the sound has not aged. The 31 frames after the
  // pause then cover its whole length.
  Frames(60);
  EXPECT_TRUE(source->isPlaying());
  Audio::SetPaused(false);
  Frames(31);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayReplacesItsOwnSoundButNotOneShots) {
  AudioSource* source = MakeSource("Music");
  AudioClipPtr win = AudioClip::Load("Sound/se_win");  // 1 s
  AudioClipPtr click = AudioClip::Load("Sound/btn_click");
  source->SetClip(win);
  source->Play();
  source->PlayOneShot(click);
  EXPECT_EQ(Audio::PlayingCount(), 2);
  source->Play();  // restarts the clip: still two sounds, not three
  EXPECT_EQ(Audio::PlayingCount(), 2);
  // 45 frames are 0.75 s, between the 0.5 s of the one-shot and the 1 s of the clip.
  Frames(45);      // the one-shot is over, the restarted clip is not
  EXPECT_EQ(Audio::PlayingCount(), 1);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DisabledSourcesStopAndRefuseToPlay) {
  AudioSource* source = MakeSource("Button");
  AudioClipPtr click = AudioClip::Load("Sound/btn_click");
  source->PlayOneShot(click);
  ASSERT_TRUE(source->isPlaying());
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingCount(), 0);

  source->PlayOneShot(click);
  // Still only the first play: a refused one gets no recorder entry, just a line in the engine
  // log.
  EXPECT_EQ(AudioLog::Entries().size(), 1u);
  EXPECT_EQ(CountLogged("disabled"), 1);

  // Destroying the object ends its sounds too.
  AudioSource* other = MakeSource("Other");
  other->PlayOneShot(click);
  // Immediate destruction, so the count can be read without running a frame.
  DestroyImmediate(other->gameObject());
  EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
  SceneObject* o = SceneObject::Create("Jingle");
  // The object is inactive while the source is added, which leaves time to set the clip before the
  // source is first enabled. Nothing here turns play on awake on, so it is the default.
  o->SetActive(false);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Load("Sound/se_win"));
  EXPECT_TRUE(AudioLog::Entries().empty());
  o->SetActive(true);
  ASSERT_EQ(AudioLog::Entries().size(), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, MissingClipLogsOnceAndPlaysNothing) {
  AudioClipPtr none = AudioClip::Load("Sound/does_not_exist.mp3");
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(AudioClip::Load("Sound/does_not_exist.mp3"), nullptr);
  // The second load fails as well but stays silent, one line for two tries.
  EXPECT_EQ(CountLogged("does_not_exist"), 1);
  AudioSource* source = MakeSource("Speaker");
  source->PlayOneShot(none);
  source->PlayOneShot(none);
  source->Play();  // no clip set either
  EXPECT_TRUE(AudioLog::Entries().empty());
  EXPECT_FALSE(source->isPlaying());
  // Three plays without a clip share a single line, so a sound that is missing cannot flood the
  // log.
  EXPECT_EQ(CountLogged("no clip"), 1);
  EXPECT_EQ(AudioClip::FromFile((dir / "nope.wav").string()), nullptr);

  // A file that is there but is not a sound.
  std::ofstream(dir / "Sound" / "junk.wav") << "not a wave file";
  // The temporary stream above closes at the end of its statement, so the text is on disk before
  // the load.
  EXPECT_EQ(AudioClip::Load("Sound/junk"), nullptr);
  EXPECT_EQ(CountLogged("junk.wav"), 1);
}

TEST_F(AudioTest, MixerPlaysOnTheDummyDriverAndShutsDownClean) {
  // The dummy driver unless a run asks for another: the mixer is exercised without a sound card.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Replaces the headless setup from SetUp() with a real mixer.
  ASSERT_TRUE(Audio::Init(false));
  EXPECT_FALSE(Audio::IsHeadless());
  AudioSource* source = MakeSource("Speaker");
  AudioClipPtr win = AudioClip::Load("Sound/se_win");
  ASSERT_NE(win, nullptr);
  // More sounds at once than the mixer's first channels: it adds channels instead of dropping.
  for (int i = 0; i < 20; ++i) source->PlayOneShot(win);
  EXPECT_EQ(Audio::PlayingCount(), 20);
  EXPECT_TRUE(source->isPlaying());
  // The recorder keeps counting while the mixer plays.
  EXPECT_EQ(AudioLog::Count("se_win"), 20);
  Audio::SetVolume(0.5f);
  // Stop() ends all twenty one-shots, not just a sound started by Play().
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingCount(), 0);
  source->PlayOneShot(win);
  Audio::Shutdown();  // frees the decoded sound while it plays
  EXPECT_FALSE(Audio::IsInitialized());
  // Setting the volume must work with the mixer gone, and it puts back the full level changed
  // above. TearDown() then calls Shutdown() a second time, so that has to be repeatable too.
  Audio::SetVolume(1);
}
