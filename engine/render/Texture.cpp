/*
 * Decodes, creates, edits and encodes pictures held as SDL surfaces. Loading and creation both end
 * in Adopt, which brings the surface to RGBA32; the pixel methods rely on that four-byte layout.
 * Load keeps its results, failures included, in one process-wide cache, while FromFile and
 * FromEncoded bypass the cache and check the header's size before decoding. Surfaces store the top
 * row first, so the pixel methods flip y to give callers a lower-left origin.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ResourcePaths.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

// Both containers are keyed by the resolved file, so resource paths that resolve to the same file
// share one texture and one warning.
struct TextureCache {
  std::unordered_map<std::string, TexturePtr> byFile;
  std::unordered_set<std::string> missing;  // files already reported
};
TextureCache& Cache() {
  static TextureCache c;
  return c;
}

// Adding 0.5 rounds to nearest, where the cast alone would cut down: 0.5 becomes 127.5, then 128.
// Clamping first keeps the result within a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// Pictures from outside are sized from their header before decoding: a few compressed bytes can
// claim a picture of gigabytes.
constexpr int64_t kMaxOutsideSide = 8192;
// A separate limit on the area: 8192x8192 passes the side limit but has twice the pixels allowed
// here. At four bytes a pixel the largest accepted picture takes 128 MiB.
constexpr int64_t kMaxOutsidePixels = 8192 * 4096;

// Takes at most four bytes, as more would shift the first ones out. The bytes 0x01 0x02 give 258.
uint32_t BigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Width and height from a PNG or JPEG header; false for anything else or a cut header.
bool HeaderSize(const uint8_t* p, size_t n, int64_t& w, int64_t& h) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then width and
  // height (4 each), so the reads below stay inside the buffer.
  if (n >= 24 && std::equal(kPng, kPng + 8, p) && std::equal(p + 12, p + 16, "IHDR")) {
    w = BigEndian(p + 16, 4);
    h = BigEndian(p + 20, 4);
    return true;
  }
  if (n < 4 || p[0] != 0xff || p[1] != 0xd8) return false;
  size_t i = 2;
  // Walks the JPEG segments until one holds the frame size. The loop condition guarantees the
  // marker's two bytes and the two length bytes after it.
  while (i + 4 <= n) {
    if (p[i] != 0xff) return false;
    const uint8_t marker = p[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
      i += 2;
      continue;
    }
    const size_t length = BigEndian(p + i + 2, 2);
    // 0xc4, 0xc8 and 0xcc lie in the range of the frame markers but do not start a frame, so
    // reading a size from them would give nonsense.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // The frame's length counts its own two bytes, one of sample precision and two each for
      // height and width, hence at least 7. Height comes before width, and the last byte read is i
      // + 8.
      if (length < 7 || i + 9 > n) return false;
      h = BigEndian(p + i + 5, 2);
      w = BigEndian(p + i + 7, 2);
      return true;
    }
    if (marker == 0xd9 || marker == 0xda || length < 2) return false;  // image data before any frame
    // The length includes its own two bytes but not the marker's: a length of 16 moves on by 18.
    // Lengths below 2 were turned away above, so the walk cannot stall or go backwards.
    i += 2 + length;
  }
  return false;
}

// Why bytes from outside are not decoded; empty when they may be.
std::string RefuseOutside(const uint8_t* p, size_t n) {
  int64_t w = 0, h = 0;
  if (!HeaderSize(p, n, w, h)) return "not a PNG or JPEG picture";
  // The side limits are tested before the product, so w * h is only computed for sides up to 8192
  // and cannot overflow.
  if (w <= 0 || h <= 0 || w > kMaxOutsideSide || h > kMaxOutsideSide || w * h > kMaxOutsidePixels)
    return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is too large";
  return {};
}

}  // namespace

Texture::~Texture() {
  // SDL frees a renderer's textures together with the renderer, so a pointer from an earlier
  // generation may already be dangling and is left alone.
  if (upload_.texture && upload_.generation == detail::CurrentRenderGeneration()) SDL_DestroyTexture(upload_.texture);
  if (surface_) SDL_FreeSurface(surface_);
}

// Owns the surface from the moment of the call: a failed conversion frees it too, so the caller
// must not touch it afterwards. Passing null through lets loaders hand over a decoder's result
// unchecked.
TexturePtr Texture::Adopt(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
      Log::Error(std::string("Picture conversion failed: ") + SDL_GetError());
      return nullptr;
    }
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  // The constructor is private, which std::make_shared could not reach.
  TexturePtr t(new Texture());
  t->surface_ = surface;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->name_ = std::move(name);
  return t;
}

TexturePtr Texture::Load(std::string_view resourcePath) {
  std::string file = detail::PictureFile(resourcePath);
  TextureCache& cache = Cache();
  if (auto it = cache.byFile.find(file); it != cache.byFile.end()) return it->second;
  // A failed file is not tried again, even if it appears on disk later, until ClearTextureCache
  // empties this set.
  if (cache.missing.count(file)) return nullptr;
  if (!Files::IsFile(file)) {
    cache.missing.insert(file);
    Log::Warning("Picture not found: " + std::string(resourcePath) + " (" + file + ")");
    return nullptr;
  }
  detail::EnsureImageLoading();
  TexturePtr t = Adopt(IMG_Load(file.c_str()), detail::FileStem(file));
  if (!t) {
    cache.missing.insert(file);
    Log::Warning("Picture could not be read: " + file + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  cache.byFile.emplace(file, t);
  return t;
}

TexturePtr Texture::FromFile(const std::string& pathOrUrl) {
  std::string file = detail::StripFileUrl(pathOrUrl);
  if (!Files::IsFile(file)) {
    Log::Warning("Picture file not found: " + file);
    return nullptr;
  }
  std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(file);
  // The first failing check gives the reason. The header is judged on the very bytes decoded
  // below, so a file changing on disk in between cannot slip past the limits. The INT32_MAX test
  // keeps the cast to int below valid.
  std::string why = !bytes                                         ? "cannot read it"
                    : bytes->size() > static_cast<size_t>(INT32_MAX) ? "file too large"
                                                                     : RefuseOutside(bytes->data(), bytes->size());
  if (!why.empty()) {
    Log::Warning("Picture file could not be read: " + file + " (" + why + ")");
    return nullptr;
  }
  detail::EnsureImageLoading();
  // SDL reads straight from this memory without copying, so the bytes must outlive the decoding.
  // The 1 passed to IMG_Load_RW makes it close the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TexturePtr t = Adopt(rw ? IMG_Load_RW(rw, 1) : nullptr, detail::FileStem(file));
  if (!t) Log::Warning("Picture file could not be read: " + file + " (" + IMG_GetError() + ")");
  return t;
}

TexturePtr Texture::FromEncoded(const void* data, size_t size, std::string name) {
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Log::Warning("Picture bytes are empty: " + name);
    return nullptr;
  }
  if (std::string why = RefuseOutside(static_cast<const uint8_t*>(data), size); !why.empty()) {
    Log::Warning("Picture bytes could not be decoded: " + name + " (" + why + ")");
    return nullptr;
  }
  detail::EnsureImageLoading();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  TexturePtr t = Adopt(rw ? IMG_Load_RW(rw, 1) : nullptr, name);
  if (!t) Log::Warning("Picture bytes could not be decoded: " + name + " (" + IMG_GetError() + ")");
  return t;
}

TexturePtr Texture::Create(int width, int height, Color fill, std::string name) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    Log::Warning("Texture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)));
  return Adopt(s, std::move(name));
}

TexturePtr Texture::Placeholder() {
  // Made on the first call and shared by every caller, outside the cache, so ClearTextureCache
  // does not drop it. Pixels written into it change for all its users.
  static TexturePtr t = Create(2, 2, Color(1, 0, 1, 1), "Missing");
  return t;
}

TexturePtr Texture::White() {
  static TexturePtr t = Create(1, 1, Color::White(), "White");
  return t;
}

Color Texture::GetPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Row 0 of the surface is the top one: in a picture 4 high, y = 0 reads row 3. The pitch is in
  // bytes and may exceed width * 4, so the row is found before the cast to whole pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto* row = static_cast<uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
  reinterpret_cast<uint32_t*>(row)[x] = SDL_MapRGBA(surface_->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  // Without this the renderer would go on drawing the pixels it uploaded before.
  ++version_;
}

bool Texture::SavePng(const std::string& path) const {
  if (!surface_) return false;
  // Written beside the target under a name unique to this run and renamed over it, so a reader
  // never sees half a picture; a rename would also replace a link or a device node.
  std::string why;
  if (!Files::IsReplaceableOutput(path, &why)) {
    Log::Error("Could not write picture " + path + ": " + why);
    return false;
  }
  detail::EnsureImageLoading();
  AtomicFile out;
  if (!out.Begin(path)) {
    Log::Error("Could not write picture " + path);
    return false;
  }
  if (IMG_SavePNG(surface_, out.TempPath().c_str()) != 0) {
    Log::Error("Could not write picture " + path + ": " + IMG_GetError());
    return false;
  }
  if (!out.Commit()) {
    Log::Error("Could not write picture " + path);
    return false;
  }
  return true;
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (!surface_ || width_ <= 0 || height_ <= 0) return Color::Clear();
  // The half pixel puts samples on pixel centres: at width 4, u = 0.125 gives x = 0, exactly pixel
  // 0, and u = 0.5 gives 1.5, an even mix of pixels 1 and 2.
  const float x = u * static_cast<float>(width_) - 0.5f;
  const float y = v * static_cast<float>(height_) - 0.5f;
  // Floor rather than a cast, which would round -0.5 up to 0 and make the blend weight negative.
  // At u = 0 this gives -1 with weight 0.5, and both neighbours clamp to pixel 0.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const float tx = x - fx;
  const float ty = y - fy;
  // GetPixel reads clear outside the picture, so without the clamp the edges would fade to
  // transparent.
  auto at = [this](int px, int py) {
    return GetPixel(std::clamp(px, 0, width_ - 1), std::clamp(py, 0, height_ - 1));
  };
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(bottom, top, ty);
}

namespace {

// Encoders write into a buffer large enough for any picture of this size.
std::vector<uint8_t> EncodeSurface(SDL_Surface* surface, int width, int height, bool jpg, int quality) {
  if (!surface) return {};
  detail::EnsureImageLoading();
  // Five bytes a pixel leave room over the four of raw RGBA, and the fixed part covers headers of
  // tiny pictures: 100x100 gets 115536 bytes.
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 5 + 65536);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!rw) return {};
  const int failed = jpg ? IMG_SaveJPG_RW(surface, rw, 0, quality) : IMG_SavePNG_RW(surface, rw, 0);
  // The write position is the encoded length. It has to be read before SDL_RWclose frees the
  // stream, which is why the encoders get 0 and leave it open.
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  if (failed != 0 || size <= 0) {
    Log::Error(std::string("Could not encode picture: ") + IMG_GetError());
    return {};
  }
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

}  // namespace

std::vector<uint8_t> Texture::EncodePng() const { return EncodeSurface(surface_, width_, height_, false, 0); }
std::vector<uint8_t> Texture::EncodeJpg(int quality) const { return EncodeSurface(surface_, width_, height_, true, quality); }

namespace detail {

void ClearTextureCache() {
  // Drops only the cache's references; textures held elsewhere live on. A later Load of the same
  // path reads the file again and gives a separate texture.
  Cache().byFile.clear();
  Cache().missing.clear();
}

}  // namespace detail
}  // namespace engine
