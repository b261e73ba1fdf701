#pragma once
// A picture in memory: RGBA pixels on the CPU, uploaded to the active renderer when first drawn
// and again after its pixels change. Loading needs no window, so pictures work in headless runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // "<shipped folder>/<resourcePath>.png", cached by path. Null when missing (logged once per path).
  static TexturePtr Load(std::string_view resourcePath);
  // A PNG or JPEG file outside the shipped folder, read fresh each call; a "file://" address works
  // too. Null when it cannot be read or decoded, or when its header claims more than 8192 on a
  // side or 8192x4096 pixels (logged, nothing decoded).
  static TexturePtr FromFile(const std::string& pathOrUrl);
  // Encoded PNG/JPG bytes, with the limits of FromFile; null when they do not decode (logged).
  static TexturePtr FromEncoded(const void* data, size_t size, std::string name);
  // A blank picture of the given size (1..16384 each side), every pixel `fill`.
  static TexturePtr Create(int width, int height, Color fill = Color::Clear(), std::string name = {});
  // The shared magenta picture drawn in place of missing ones.
  static TexturePtr Placeholder();
  // A shared 1x1 white picture: untextured items that still want a texture (line and particle defaults).
  static TexturePtr White();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }

  // Pixel access with (0, 0) at the lower-left corner; out of range reads clear and writes nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Bumped by every pixel change; the renderer uploads again when it differs from what it has.
  uint64_t version() const { return version_; }

  // Bilinear sample at normalised (u, v) from the lower-left corner, pixel centres at
  // (i + 0.5) / size, edges clamped.
  Color GetPixelBilinear(float u, float v) const;

  bool SavePng(const std::string& path) const;
  // The picture encoded in memory; empty when encoding fails. JPEG drops the alpha channel.
  std::vector<uint8_t> EncodePng() const;
  std::vector<uint8_t> EncodeJpg(int quality = 75) const;

  // For the renderer: the pixels (RGBA32) and the upload bookkeeping.
  SDL_Surface* surface() const { return surface_; }
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;  // renderer generation the texture belongs to
    uint64_t version = 0;
  };
  Upload& upload() const { return upload_; }

  // Takes ownership of an RGBA32 surface (converted when in another format). Null for a null surface.
  static TexturePtr Adopt(SDL_Surface* surface, std::string name);

 private:
  Texture() = default;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  uint64_t version_ = 1;
  mutable Upload upload_;
};

}  // namespace engine
