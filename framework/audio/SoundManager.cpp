/*
 * Maps short keys to the effect files and plays them on request. SetUp builds one of two tables:
 * ready sources on the low-latency path, or plain file paths that are loaded at each play.
 * PlaySound looks in the table that matches the same platform test.
 */
#include "framework/audio/SoundManager.h"

void SoundManager::Awake() {
  audioFileList = {"match.mp3",        "pickup.mp3",          "se_blockani.wav",     "se_blockdown.wav",
                   "se_blockreset.wav", "se_blockup.wav",      "se_blockwrong.wav",   "se_btnclick.wav",
                   "se_clearpopup.wav", "se_dailyreward.wav",  "se_gethint.wav",      "se_hintin.wav",
                   "se_packageclear.wav", "se_questcomp.wav",  "se_questreward.wav",  "se_usehint.wav"};
}

void SoundManager::Start() { SetUp(); }

std::string SoundManager::KeyOf(const std::string& fileName) {
  // Only the last dot counts: "se_hintin.wav" gives "se_hintin" and "a.b.wav" gives "a.b".
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void SoundManager::SetUp() {
  if (setUp) return;
  // Later calls return early and do not rebuild the table, so Awake must have filled audioFileList
  // by now.
  setUp = true;
  if (qov_audio::UsesLowLatencyAudio()) {
    for (const std::string& file : audioFileList) {
      // A file that yields no source gets no entry, so its key later plays nothing.
      if (LowLatencySource* s = audioManager.CreateSource("Sound/" + file, &transform())) cachedAudios[KeyOf(file)] = s;
    }
  } else {
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (audioSource) audioSource->SetPlayOnAwake(false);
    sourceList.clear();
    for (const std::string& file : audioFileList) cachedAudiosEditor[KeyOf(file)] = "Sound/" + file;
  }
}

void SoundManager::PlaySound(const std::string& audioFileName) {
  SetUp();
  if (qov_audio::UsesLowLatencyAudio()) {
    auto it = cachedAudios.find(audioFileName);
    if (it != cachedAudios.end()) {
      if (LowLatencySource* s = it->second.Get()) s->Play();
    }
    return;
  }
  auto it = cachedAudiosEditor.find(audioFileName);
  if (it == cachedAudiosEditor.end()) return;
  qov_audio::PlayFileOnPool(it->second, sourceList, listLock, gameObject());
}
