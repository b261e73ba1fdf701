/*
 * Plays a sound by file name through a cached low-latency source or a shared pool, as the platform
 * profile decides. Awake must run first, since it sets the path prefix and creates the manager.
 */
#include "framework/audio/AudioSourcePool.h"

#include "framework/ui/QovUIHooks.h"

void AudioSourcePool::Awake() {
  defaultPath = "Sound/";
  if (qov_audio::UsesLowLatencyAudio()) {
    audioManager = std::make_unique<LowLatencyAudioManager>();
    hasCache = true;
  }
}

void AudioSourcePool::PlaySound(const std::string& filePath) {
  if (!QovUIHooks::GetGameSound()) return;
  const std::string path = defaultPath + filePath;
  if (qov_audio::UsesLowLatencyAudio()) {
    PlayLowLatency(path);
  } else {
    qov_audio::PlayFileOnPool(path, mAudioSourceList, listLock, gameObject());
  }
}

void AudioSourcePool::PlayLowLatency(const std::string& path) {
  if (!audioManager || !hasCache) return;
  auto it = cachedAudios.find(path);
  if (it != cachedAudios.end()) {
    // An entry that holds nothing stays silent and triggers no new load.
    if (LowLatencySource* s = it->second.Get()) s->Play();
    return;
  }
  LowLatencySource* made = audioManager->CreateSource(path, &transform());
  if (made) made->Play();
  cachedAudios[path] = made;
}
