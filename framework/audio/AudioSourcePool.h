#pragma once
// Plays the click sounds of the interface buttons by file name under "Sound/", only while the
// game sound is on.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/audio/ClipPlayback.h"
#include "framework/core/Singleton.h"

class AudioSourcePool : public Singleton<AudioSourcePool> {
  ENGINE_TYPE_NAME("AudioSourcePool")

  std::string defaultPath;
  std::vector<engine::Ref<engine::AudioSource>> mAudioSourceList;
  std::unique_ptr<LowLatencyAudioManager> audioManager;
  // Filled on first use of each path; a file that is missing stays cached as nothing.
  std::map<std::string, engine::Ref<LowLatencySource>> cachedAudios;
  bool hasCache = false;

  void PlaySound(const std::string& filePath);

  void Awake() override;

 private:
  void PlayLowLatency(const std::string& path);
  std::mutex listLock;
};
