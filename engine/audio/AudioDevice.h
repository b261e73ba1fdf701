#pragma once
// Internal to engine/audio: where sounds actually go. The mixer plays them on an SDL2_mixer
// device; the recorder (headless) plays nothing and keeps each sound "playing" for the clip's
// length in game time (the virtual clock in headless runs).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

bool MixerIsOpen();
void ReleaseAllChunks();

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // A voice id (never 0), or 0 when it could not start.
  virtual uint64_t Start(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual bool IsPlaying(uint64_t voice) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void StopAll() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsRecorder() const = 0;
};

std::unique_ptr<AudioDevice> OpenMixerDevice();  // null when no device opens (logged)
std::unique_ptr<AudioDevice> OpenRecorderDevice();

}  // namespace engine::detail
