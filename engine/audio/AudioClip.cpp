/*
 * Finds sound files, measures them and decodes them for the mixer when needed. Load caches both
 * hits and misses under the assets folder, while FromFile makes a new clip on each call; both
 * resolve the name first and then use Open. A clip's decoded sound is made by Chunk() while the
 * mixer is open. It is freed with the clip or by ReleaseAllChunks, which reaches clips outside the
 * cache through the live set and leaves the clips themselves in place.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

struct ClipCache {
  std::unordered_map<std::string, AudioClipPtr> byPath;
  std::unordered_set<std::string> missing;
  std::unordered_set<AudioClip*> live;  // every clip, so closing the mixer can free their sounds
};
ClipCache& Cache() {
  // Never destroyed: clips held elsewhere may outlive static destruction at exit.
  static auto* c = new ClipCache();
  return *c;
}

std::string StripFileUrl(std::string_view s) {
  constexpr std::string_view kScheme = "file://";
  if (s.substr(0, kScheme.size()) == kScheme) s.remove_prefix(kScheme.size());
  return std::string(s);
}

// Position of the extension's dot in the last path part, or npos.
size_t ExtensionDot(const std::string& p) {
  size_t slash = p.find_last_of('/');
  size_t dot = p.find_last_of('.');
  // Without a slash, slash + 1 wraps round to 0, so the last test also catches a leading dot in a
  // bare name. Both ".wav" and "sfx/.wav" count as having no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return std::string::npos;
  return dot;
}

std::string Stem(const std::string& p) {
  size_t slash = p.find_last_of('/');
  std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
  size_t dot = last.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
}

bool IsWav(const std::string& file) {
  size_t dot = ExtensionDot(file);
  if (dot == std::string::npos) return false;
  std::string ext = file.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".wav";
}

}  // namespace

namespace detail {

std::string ResolveSoundFile(const std::string& path) {
  size_t dot = ExtensionDot(path);
  std::string base = dot == std::string::npos ? path : path.substr(0, dot);
  // An exact match wins. Otherwise the extension is only a hint: a missing "a.mp3" resolves to
  // "a.wav" or "a.ogg" if one exists, with WAV tried first.
  if (dot != std::string::npos && Files::IsFile(path)) return path;
  for (const char* ext : {".wav", ".ogg", ".mp3"}) {
    std::string candidate = base + ext;
    if (Files::IsFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace detail

AudioClip::~AudioClip() {
  ReleaseChunk();
  // The live set holds plain pointers, so a clip left in it would be dangling when
  // ReleaseAllChunks next walks the set.
  Cache().live.erase(this);
}

AudioClipPtr AudioClip::Open(const std::string& file) {
  AudioClipPtr clip(new AudioClip());
  clip->path_ = file;
  clip->name_ = Stem(file);
  Cache().live.insert(clip.get());
  if (IsWav(file)) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // The samples are loaded only to read the format and size, which works without a mixer. They
    // are freed below, and Chunk() reads the file again for playback.
    if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
      int sampleBytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
      clip->frequency_ = spec.freq;
      clip->channels_ = spec.channels;
      // Length is bytes over bytes per second: 352800 bytes of 16-bit stereo at 44100 Hz, 176400 a
      // second, last 2 s. The checks prevent a division by zero.
      if (spec.freq > 0 && spec.channels > 0 && sampleBytes > 0)
        clip->length_ = static_cast<float>(static_cast<double>(bytes) / (static_cast<double>(spec.freq) * spec.channels * sampleBytes));
      SDL_FreeWAV(buffer);
    } else {
      Log::Warning("Sound file could not be read: " + file + " (" + SDL_GetError() + ")");
      return nullptr;
    }
  } else if (detail::MixerIsOpen()) {
    // Compressed files: their length is known once decoded.
    if (Mix_Chunk* c = clip->Chunk()) {
      int freq = 0, channels = 0;
      Uint16 format = 0;
      // The mixer converts sounds to its own output format while loading, so the chunk's byte
      // count must be divided by the device's rate, channels and sample size, not the file's.
      if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        clip->frequency_ = freq;
        clip->channels_ = channels;
        clip->length_ = static_cast<float>(static_cast<double>(c->alen) /
                                           (static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8)));
      }
    }
  } else {
    Log::Warning("Length of " + file + " is not known without an audio device; it counts as 0 s");
  }
  return clip;
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath) {
  while (!resourcePath.empty() && resourcePath.front() == '/') resourcePath.remove_prefix(1);
  std::string wanted = Files::Join(Files::AssetsFolder(), resourcePath);
  ClipCache& cache = Cache();
  // The key is the path as requested, not the file found, so "btn" and "btn.wav" give two separate
  // clips.
  if (auto it = cache.byPath.find(wanted); it != cache.byPath.end()) return it->second;
  if (cache.missing.count(wanted)) return nullptr;
  std::string file = detail::ResolveSoundFile(wanted);
  AudioClipPtr clip = file.empty() ? nullptr : Open(file);
  if (!clip) {
    // Files that were found but could not be opened are remembered too, so repeated requests
    // neither touch the disk nor log again until ClearCache.
    cache.missing.insert(wanted);
    if (file.empty()) Log::Warning("Sound not found: " + std::string(resourcePath) + " (" + wanted + ")");
    return nullptr;
  }
  cache.byPath.emplace(wanted, clip);
  return clip;
}

AudioClipPtr AudioClip::FromFile(const std::string& pathOrUrl) {
  std::string wanted = StripFileUrl(pathOrUrl);
  std::string file = detail::ResolveSoundFile(wanted);
  if (file.empty()) {
    Log::Warning("Sound file not found: " + wanted);
    return nullptr;
  }
  return Open(file);
}

void AudioClip::ClearCache() {
  // Only the cache's own references go; a clip held elsewhere lives on and stays in the live set.
  Cache().byPath.clear();
  Cache().missing.clear();
}

Mix_Chunk* AudioClip::Chunk() {
  // A closed mixer does not count as a failure, so decoding is tried again once it opens. A real
  // failure is remembered and logged once.
  if (chunk_ || chunkFailed_ || !detail::MixerIsOpen()) return chunk_;
  chunk_ = Mix_LoadWAV(path_.c_str());
  if (!chunk_) {
    chunkFailed_ = true;
    Log::Warning("Sound could not be decoded: " + path_ + " (" + Mix_GetError() + ")");
  }
  return chunk_;
}

void AudioClip::ReleaseChunk() {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  // Forgetting the failure lets the file be tried again after the sound has been released.
  chunkFailed_ = false;
}

namespace detail {

void ReleaseAllChunks() {
  // ReleaseChunk does not alter the live set, so walking it here is valid.
  for (AudioClip* c : Cache().live) c->ReleaseChunk();
}

}  // namespace detail
}  // namespace engine
