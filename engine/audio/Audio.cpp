/*
 * Starts, stops and scales sounds on one output device held in a single shared state. Device()
 * opens the recorder when nothing is open yet, so playing works before Init. Play sends the
 * sound's own volume times the global one to the device but remembers only its own, which lets
 * SetVolume rescale running sounds later. Finished sounds stay in voiceVolumes until PruneVoices
 * removes them, so it runs before the map is counted, rescaled or added to.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// False once the state below is destroyed at exit: sources still in the world then have
// nothing left to stop.
bool g_stateAlive = false;

struct AudioState {
  AudioState() { g_stateAlive = true; }
  ~AudioState() { g_stateAlive = false; }
  std::unique_ptr<detail::AudioDevice> device;
  bool initialized = false;
  float volume = 1;
  bool paused = false;
  std::unordered_map<Audio::VoiceId, float> voiceVolumes;  // each sound's own volume
  std::vector<AudioPlayRecord> log;
  size_t capacity = 10000;
  MainLoop::HookId resetHook = 0;
};
AudioState& S() {
  static AudioState s;
  return s;
}

detail::AudioDevice& Device() {
  AudioState& s = S();
  if (!s.device) s.device = detail::OpenRecorderDevice();
  return *s.device;
}

void PruneVoices() {
  AudioState& s = S();
  if (!s.device) return;
  for (auto it = s.voiceVolumes.begin(); it != s.voiceVolumes.end();) {
    if (!s.device->IsPlaying(it->first)) it = s.voiceVolumes.erase(it);
    else ++it;
  }
}

}  // namespace

const std::vector<AudioPlayRecord>& AudioLog::Entries() { return S().log; }
void AudioLog::Clear() { S().log.clear(); }

int AudioLog::Count(std::string_view clip) {
  return static_cast<int>(std::count_if(S().log.begin(), S().log.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
}

void AudioLog::SetCapacity(size_t capacity) { S().capacity = std::max<size_t>(1, capacity); }

bool Audio::Init(bool headless) {
  AudioState& s = S();
  // Reopening drops the old device with its voices, the clip cache and the paused state. The
  // global volume and the log carry over.
  if (s.device) Shutdown();
  s.initialized = true;
  bool ok = true;
  if (!headless) {
    s.device = detail::OpenMixerDevice();
    if (!s.device) {
      Log::Warning("Sounds are recorded only (no audio device)");
      ok = false;
    }
  }
  if (!s.device) s.device = detail::OpenRecorderDevice();
  if (s.paused) s.device->SetPaused(true);
  // The stored id prevents a second hook. Shutdown removes the hook and zeroes the id, so the next
  // Init adds it again.
  if (!s.resetHook) s.resetHook = MainLoop::AddHook(LoopPhase::WorldReset, [] { StopAll(); });
  return ok;
}

void Audio::Shutdown() {
  AudioState& s = S();
  if (s.resetHook) MainLoop::RemoveHook(s.resetHook);
  s.resetHook = 0;
  s.voiceVolumes.clear();
  if (s.device) s.device->StopAll();
  s.device.reset();  // the mixer closes here
  AudioClip::ClearCache();
  s.initialized = false;
  s.paused = false;
  // SDL is closed completely only when no subsystem is still running, so a window that is still
  // open keeps it alive.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Audio::IsInitialized() { return S().initialized; }
// Asking before a device exists opens the recorder, so the answer is then true.
bool Audio::IsHeadless() { return Device().IsRecorder(); }

float Audio::volume() { return S().volume; }

void Audio::SetVolume(float volume) {
  AudioState& s = S();
  s.volume = Clamp01(volume);
  PruneVoices();
  // A sound of volume 0.5 under a global 0.4 plays at 0.2, and returns to 0.5 when the global
  // volume goes back to 1.
  for (const auto& [id, v] : s.voiceVolumes) Device().SetVolume(id, v * s.volume);
}

bool Audio::paused() { return S().paused; }

void Audio::SetPaused(bool paused) {
  S().paused = paused;
  Device().SetPaused(paused);
}

void Audio::StopAll() {
  S().voiceVolumes.clear();
  Device().StopAll();
}

int Audio::PlayingCount() {
  PruneVoices();
  return static_cast<int>(S().voiceVolumes.size());
}

Audio::VoiceId Audio::Play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot, std::string_view source) {
  if (!clip) return 0;
  AudioState& s = S();
  volume = Clamp01(volume);
  PruneVoices();
  VoiceId id = Device().Start(clip, volume * s.volume, loop);
  // 0 means no voice. A sound that could not start is neither tracked nor logged.
  if (id == 0) return 0;
  s.voiceVolumes[id] = volume;
  // Removing the front of a vector shifts the rest, so over half goes at once: at 10000 records
  // 5001 are dropped and 4999 stay. The added one lets a capacity of 1 work, where half rounds
  // down to 0.
  if (s.log.size() >= s.capacity) s.log.erase(s.log.begin(), s.log.begin() + static_cast<long>(s.log.size() / 2 + 1));
  s.log.push_back({clip->name(), Time::frameCount(), volume, oneShot, loop, std::string(source)});
  return id;
}

void Audio::Stop(VoiceId voice) {
  // Sources destroyed during exit may call this after the state is gone, when it must not be
  // touched.
  if (voice == 0 || !g_stateAlive) return;
  S().voiceVolumes.erase(voice);
  if (S().device) S().device->Stop(voice);
}

// Reads the device directly rather than through Device(), so a query does not open the recorder.
bool Audio::IsPlaying(VoiceId voice) { return voice != 0 && g_stateAlive && S().device && S().device->IsPlaying(voice); }

void Audio::SetVoiceVolume(VoiceId voice, float volume) {
  AudioState& s = S();
  auto it = s.voiceVolumes.find(voice);
  // Voices that were stopped or pruned are ignored.
  if (it == s.voiceVolumes.end()) return;
  it->second = Clamp01(volume);
  if (s.device) s.device->SetVolume(voice, it->second * s.volume);
}

}  // namespace engine
