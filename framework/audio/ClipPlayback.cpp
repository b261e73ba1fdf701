/*
 * Implements both ways of playing a sound file. CreateSource loads a clip and builds a child
 * object with an audio source and the component that plays the clip on it. PlayFileOnPool loads a
 * clip and gives it to an idle pooled source. UsesLowLatencyAudio tells callers which way to take.
 */
#include "framework/audio/ClipPlayback.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"

void LowLatencySource::Play() {
  if (engine::AudioSource* s = source_.Get()) s->PlayOneShot(clip_, 1);
}

LowLatencySource* LowLatencyAudioManager::CreateSource(const std::string& resourcePath, engine::Transform* parent) {
  engine::AudioClipPtr clip = engine::AudioClip::Load(resourcePath);
  // Checked before the object is created, so a missing file leaves no empty child behind.
  if (!clip) return nullptr;
  engine::SceneObject* o = engine::SceneObject::Create(resourcePath, parent);
  auto* source = o->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* low = o->AddComponent<LowLatencySource>();
  low->clip_ = std::move(clip);
  low->source_ = source;
  return low;
}

namespace qov_audio {

bool UsesLowLatencyAudio() { return !engine::Platform::IsEditorProfile(); }

std::string ShippedFileUrl(const std::string& resourcePath) {
  return "file://" + engine::Files::AssetsFolder() + "/" + resourcePath;
}

void PlayFileOnPool(const std::string& resourcePath, std::vector<engine::Ref<engine::AudioSource>>& pool,
                    std::mutex& lock, engine::SceneObject* owner) {
  engine::AudioClipPtr clip = engine::AudioClip::FromFile(ShippedFileUrl(resourcePath));
  if (!clip || !owner) return;
  std::lock_guard<std::mutex> guard(lock);
  // References to destroyed sources go first, because the loop below dereferences each remaining
  // one.
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const engine::Ref<engine::AudioSource>& s) { return !s; }),
             pool.end());
  engine::AudioSource* chosen = nullptr;
  for (const engine::Ref<engine::AudioSource>& s : pool) {
    if (!s->isPlaying()) {
      chosen = s.Get();
      break;
    }
  }
  if (!chosen) {
    chosen = owner->AddComponent<engine::AudioSource>();
    if (!chosen) return;
    chosen->SetPlayOnAwake(false);
    pool.emplace_back(chosen);
  }
  // The chosen source is idle or new, so changing its clip cuts off no sound.
  chosen->SetClip(clip);
  chosen->SetVolume(1);
  chosen->Play();
}

}  // namespace qov_audio
