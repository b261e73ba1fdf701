/*
 * Turns a component's play, stop, volume and mute calls into voices of the Audio layer. Play owns
 * one main voice, while one-shots collect in a list that is pruned when another starts or
 * isPlaying has to consult it. Each voice keeps its own scale, so its level can be worked out
 * again whenever volume or mute changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  Audio::SetVoiceVolume(main_.id, Level(main_.scale));
  for (const Voice& v : oneShots_) Audio::SetVoiceVolume(v.id, Level(v.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Resends every level without touching volume_, so unmuting restores the earlier volume.
  SetVolume(volume_);
}

bool AudioSource::CanPlay(const char* what, const AudioClip* clip) {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string(what) + ": the audio source on " + name() + " is disabled");
    return false;
  }
  if (!clip) {
    // Said once per source: a missing sound file would otherwise log on every play.
    if (!warnedNoClip_) Log::Warning(std::string(what) + ": no clip on the audio source of " + name());
    warnedNoClip_ = true;
    return false;
  }
  return true;
}

void AudioSource::Play() {
  // Checked before the old voice stops, so a refused Play leaves the current sound running.
  if (!CanPlay("AudioSource.Play", clip_.get())) return;
  Audio::Stop(main_.id);
  main_ = {Audio::Play(clip_, Level(1), loop_, false, name()), 1};
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!CanPlay("AudioSource.PlayOneShot", clip.get())) return;
  Prune();
  // Scales above 1 are kept: volume 0.5 with scale 2 asks for level 1.
  float scale = std::max(0.0f, volumeScale);
  Audio::VoiceId id = Audio::Play(clip, Level(scale), false, true, name());
  if (id) oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
  Audio::Stop(main_.id);
  main_ = {};
  for (const Voice& v : oneShots_) Audio::Stop(v.id);
  oneShots_.clear();
}

// Const so that isPlaying can call it, which is why oneShots_ is mutable.
void AudioSource::Prune() const {
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !Audio::IsPlaying(v.id); }),
                  oneShots_.end());
}

bool AudioSource::isPlaying() const {
  if (Audio::IsPlaying(main_.id)) return true;
  Prune();
  return !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
