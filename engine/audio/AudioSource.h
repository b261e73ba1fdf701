#pragma once
// A sound player on a scene object. Play() plays its clip (replacing what Play started before);
// PlayOneShot mixes a clip over whatever the source is playing. isPlaying() is true while any of
// its sounds plays. Volume and mute changes reach sounds already playing; disabling the source
// or its object stops them.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  ENGINE_TYPE_NAME("AudioSource")

  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // for the next Play
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays the clip whenever the source becomes enabled on an active object.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

  void Play();
  void Stop();  // every sound of this source
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    Audio::VoiceId id = 0;
    float scale = 1;
  };
  bool CanPlay(const char* what, const AudioClip* clip);
  float Level(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void Prune() const;

  AudioClipPtr clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  Voice main_;
  mutable std::vector<Voice> oneShots_;
  bool warnedNoClip_ = false;
};

}  // namespace engine
