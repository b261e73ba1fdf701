#pragma once
// The sixteen named effects of the reward animations, played by key (the file name without its
// extension). It does not look at the sound switch: its callers do.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/audio/ClipPlayback.h"
#include "framework/core/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
  ENGINE_TYPE_NAME("SoundManager")

  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::string> audioFileList;
  std::vector<engine::Ref<engine::AudioSource>> sourceList;
  std::map<std::string, engine::Ref<LowLatencySource>> cachedAudios;
  std::map<std::string, std::string> cachedAudiosEditor;

  // A key outside the table plays nothing.
  void PlaySound(const std::string& audioFileName);

  // The key of a file name: the name without its extension.
  static std::string KeyOf(const std::string& fileName);

  void Awake() override;
  void Start() override;

 private:
  // The set-up of Start, done at most once (also on a play before the first frame).
  void SetUp();
  bool setUp = false;
  LowLatencyAudioManager audioManager;
  std::mutex listLock;
};
