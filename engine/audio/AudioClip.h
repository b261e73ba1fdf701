#pragma once
// A sound file of the shipped folder ("Sound/<name>", WAV, OGG or MP3). The given extension is
// tried first, then the others: the game names clips "btn_click.mp3" while the shipped folder
// may hold "btn_click.wav".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // "Sound/btn_click.mp3" or "Sound/btn_click" under the shipped folder; cached by path. Null
  // when no file of that name exists (logged once per path).
  static AudioClipPtr Load(std::string_view resourcePath);
  // A file by path or "file://" address, with the same extension fallback; not cached. Null
  // (logged) when missing.
  static AudioClipPtr FromFile(const std::string& pathOrUrl);
  static void ClearCache();

  const std::string& name() const { return name_; }  // "btn_click"
  const std::string& path() const { return path_; }  // the file found
  // Seconds; 0 when it could not be told (a compressed file without an audio device).
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // For the mixer: the decoded sound, loaded on first use; null when it fails (logged once).
  Mix_Chunk* Chunk();
  // Frees the decoded sound (the mixer closes).
  void ReleaseChunk();

 private:
  AudioClip() = default;
  static AudioClipPtr Open(const std::string& file);
  std::string name_;
  std::string path_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
};

namespace detail {
// The file a sound path names, trying its extension first, then .wav, .ogg and .mp3; empty when
// none exists.
std::string ResolveSoundFile(const std::string& pathWithOrWithoutExtension);
}  // namespace detail

}  // namespace engine
