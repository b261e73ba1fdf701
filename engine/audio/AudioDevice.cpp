/*
 * Sends sounds either to SDL_mixer channels or to a silent recorder that works out from the clock
 * how long each clip would last. Both number their voices from 1, which leaves 0 free to mean
 * failure, and keep a map from voice id to what IsPlaying needs. The mixer side also records which
 * voice owns each channel, because SDL_mixer reuses channel numbers and an old id must not reach a
 * newer sound. OpenMixerDevice brings up SDL audio and the mixer before it creates the device, and
 * the device's destructor takes both down again.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

bool g_mixerOpen = false;

// Rounds to SDL_mixer's 0..128 scale: 0.5 gives 64, and 1.7 is clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerDevice final : public AudioDevice {
 public:
  MixerDevice() { owner_.assign(static_cast<size_t>(channels_), 0); }
  // The order matters: channels read chunk data while they play, so they halt before the chunks
  // are freed, and the chunks go before the mixer closes.
  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    voices_.clear();
    ReleaseAllChunks();
    Mix_CloseAudio();
    g_mixerOpen = false;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  uint64_t Start(const AudioClipPtr& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = clip ? clip->Chunk() : nullptr;
    if (!chunk) return 0;
    Prune();
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
      // Every channel is busy: make room rather than drop the sound.
      channels_ *= 2;
      // Growing, say from 16 to 32, leaves running channels alone. owner_ is indexed by channel
      // number, so it has to grow as well.
      Mix_AllocateChannels(channels_);
      owner_.resize(static_cast<size_t>(channels_), 0);
      ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) {
      Log::Warning("Sound could not start: " + clip->name() + " (" + Mix_GetError() + ")");
      return 0;
    }
    if (static_cast<size_t>(ch) >= owner_.size()) owner_.resize(static_cast<size_t>(ch) + 1, 0);
    Mix_Volume(ch, MixVolume(volume));
    uint64_t id = next_++;
    // Taking over the channel also retires its previous voice, whose lookup in Channel now gives
    // -1.
    owner_[static_cast<size_t>(ch)] = id;
    voices_[id] = {ch, clip};
    return id;
  }

  void Stop(uint64_t voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
  }

  bool IsPlaying(uint64_t voice) override {
    int ch = Channel(voice);
    // SDL_mixer counts a paused channel as playing, so SetPaused does not end a voice.
    return ch >= 0 && Mix_Playing(ch);
  }

  void SetVolume(uint64_t voice, float volume) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
  }

  void StopAll() override {
    Mix_HaltChannel(-1);
    voices_.clear();
  }

  void SetPaused(bool paused) override {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
  }

  bool IsRecorder() const override { return false; }

 private:
  struct Voice {
    int channel = -1;
    AudioClipPtr clip;  // keeps the sound's data alive while it plays
  };

  // The channel still playing this voice (channels are reused once a sound ends), or -1.
  int Channel(uint64_t voice) const {
    // If voice 5 ended on channel 3 and voice 9 now plays there, owner_[3] is 9 and asking for
    // voice 5 gives -1. owner_ never shrinks, so a stored channel is always a valid index.
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    int ch = it->second.channel;
    return owner_[static_cast<size_t>(ch)] == voice ? ch : -1;
  }

  // Drops voices that ended or lost their channel, which releases their hold on the clip. Only
  // Start calls it, so a finished voice can stay in the map until then.
  void Prune() {
    for (auto it = voices_.begin(); it != voices_.end();) {
      int ch = it->second.channel;
      if (owner_[static_cast<size_t>(ch)] != it->first || !Mix_Playing(ch)) it = voices_.erase(it);
      else ++it;
    }
  }

  // Must equal the count OpenMixerDevice allocates, since doubling starts from this number.
  int channels_ = 16;
  uint64_t next_ = 1;
  std::vector<uint64_t> owner_;
  std::unordered_map<uint64_t, Voice> voices_;
};

class RecorderDevice final : public AudioDevice {
 public:
  // A clip of length 0 gets a valid id but counts as finished at once unless it loops.
  uint64_t Start(const AudioClipPtr& clip, float, bool loop) override {
    if (!clip) return 0;
    Prune();
    uint64_t id = next_++;
    voices_[id] = {Now(), clip->length(), loop};
    return id;
  }
  void Stop(uint64_t voice) override { voices_.erase(voice); }
  bool IsPlaying(uint64_t voice) override {
    auto it = voices_.find(voice);
    return it != voices_.end() && Alive(it->second);
  }
  void SetVolume(uint64_t, float) override {}
  void StopAll() override { voices_.clear(); }
  // Pausing freezes Now() at pausedAt_, and resuming adds the gap to pausedTotal_. Paused at 10 s
  // and resumed at 14 s, Now() reads 10 and then 14 - 4 = 10. Repeated calls return early, as a
  // second pause would move pausedAt_.
  void SetPaused(bool paused) override {
    if (paused == paused_) return;
    double t = Time::realtimeSinceStartup();
    if (paused) pausedAt_ = t;
    else pausedTotal_ += t - pausedAt_;
    paused_ = paused;
  }
  bool IsRecorder() const override { return true; }

 private:
  struct Voice {
    double start = 0;
    float length = 0;
    bool loop = false;
  };
  // Game time that passed while not paused.
  double Now() const { return (paused_ ? pausedAt_ : Time::realtimeSinceStartup()) - pausedTotal_; }
  bool Alive(const Voice& v) const { return v.loop || Now() - v.start < static_cast<double>(v.length); }
  void Prune() {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (!Alive(it->second)) it = voices_.erase(it);
      else ++it;
    }
  }

  uint64_t next_ = 1;
  bool paused_ = false;
  double pausedAt_ = 0;
  double pausedTotal_ = 0;
  std::unordered_map<uint64_t, Voice> voices_;
};

}  // namespace

bool MixerIsOpen() { return g_mixerOpen; }

std::unique_ptr<AudioDevice> OpenMixerDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio could not start: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs no decoder; a missing one only loses its format
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio device could not be opened: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);
  g_mixerOpen = true;
  return std::make_unique<MixerDevice>();
}

std::unique_ptr<AudioDevice> OpenRecorderDevice() { return std::make_unique<RecorderDevice>(); }

}  // namespace engine::detail
