#pragma once
// The game's sound player with its music and sound sources on objects of their own
// ("MusicSource", "SoundSource"), so the audio log tells them apart.
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/Speaker.h"

namespace testsupport {

inline Speaker* MakeSpeaker() {
  engine::SceneObject* o = engine::SceneObject::Create("Speaker");
  auto* music = engine::SceneObject::Create("MusicSource", &o->transform())->AddComponent<engine::AudioSource>();
  auto* sound = engine::SceneObject::Create("SoundSource", &o->transform())->AddComponent<engine::AudioSource>();
  // Its sources are set before it wakes.
  engine::AwakeBatch batch;
  Speaker* s = o->AddComponent<Speaker>();
  s->mMusic = music;
  s->mSound = sound;
  return s;
}

}  // namespace testsupport
