#pragma once
// The sound output. Init(false) opens an SDL2_mixer device (channels are added when all are
// busy); Init(true), a device that fails to open, or no Init at all gives the recorder, which
// plays nothing and keeps each sound playing for its clip's length in game time. Every sound
// started is written to AudioLog in both cases.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioPlayRecord {
  std::string clip;     // the clip's name ("btn_click")
  int64_t frame = 0;    // Time::frameCount() when it started
  float volume = 1;     // of the sound itself (0 when muted), before the global volume
  bool oneShot = false;
  bool loop = false;
  std::string source;   // name of the source's object
};

class AudioLog {
 public:
  static const std::vector<AudioPlayRecord>& Entries();
  static void Clear();
  // Plays of the clip of that name.
  static int Count(std::string_view clip);
  // Oldest records are dropped past this many (10000 unless set).
  static void SetCapacity(size_t capacity);
};

class Audio {
 public:
  using VoiceId = uint64_t;

  // Re-opens when called again. False when the mixer was wanted and could not open (the
  // recorder is used instead, logged).
  static bool Init(bool headless);
  // Stops every sound, frees the decoded sounds and closes the device (SDL_mixer shuts down).
  static void Shutdown();
  static bool IsInitialized();
  static bool IsHeadless();  // the recorder is in use

  // Global volume 0..1 over every sound, playing ones included.
  static float volume();
  static void SetVolume(float volume);
  static bool paused();
  static void SetPaused(bool paused);
  static void StopAll();
  static int PlayingCount();

  // The voices sources play on. volume 0..1; source is a name for the log.
  static VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot, std::string_view source);
  static void Stop(VoiceId voice);
  static bool IsPlaying(VoiceId voice);
  static void SetVoiceVolume(VoiceId voice, float volume);
};

}  // namespace engine
