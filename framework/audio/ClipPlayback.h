#pragma once
// The two ways the clip players play a sound file. On the device (the player profile) each file
// gets one low-latency source, made once and kept; on the desktop editor the file is loaded again
// for every play and played on the first idle source of a pool that grows when all are busy.
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Stand-in for the device's low-latency player of one file: the file decoded once, played on a
// source of its own; plays mix when they overlap.
class LowLatencySource : public engine::Component {
  ENGINE_TYPE_NAME("LowLatencySource")

  void Play();
  const engine::AudioClipPtr& clip() const { return clip_; }

 private:
  friend class LowLatencyAudioManager;
  engine::AudioClipPtr clip_;
  engine::Ref<engine::AudioSource> source_;
};

// Makes low-latency sources for files of the shipped folder.
class LowLatencyAudioManager {
 public:
  // A source for "Sound/<file>" on a new child of parent; null (nothing made) when the file is
  // missing.
  LowLatencySource* CreateSource(const std::string& resourcePath, engine::Transform* parent);
};

namespace qov_audio {

// The device takes the low-latency path; only the desktop editor loads files for every play.
bool UsesLowLatencyAudio();

// "file://" + the shipped folder + "/" + resourcePath, as the editor loads sounds.
std::string ShippedFileUrl(const std::string& resourcePath);

// Loads the file and plays it once at volume 1 on the first source of pool that is not playing,
// adding a source to owner when every one is busy. Nothing when the file does not load. The file
// is local and read at once, so the click sounds in its own frame instead of waiting for a load.
void PlayFileOnPool(const std::string& resourcePath, std::vector<engine::Ref<engine::AudioSource>>& pool,
                    std::mutex& lock, engine::SceneObject* owner);

}  // namespace qov_audio
