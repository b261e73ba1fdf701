// Picture decoding for the load panel, kept private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/storage/Files.h"
#include "tools/editor/EditorLoad.h"

namespace {
// A picture level is at most 25 pixels wide; anything far larger is no level picture.
constexpr uint64_t kMaxPictureBytes = 16u << 20;
}  // namespace

std::optional<EditorPicture> EditorPicture::Load(const std::string& path) {
  const std::optional<std::string> bytes = engine::Files::ReadCapped(path, kMaxPictureBytes);
  if (!bytes) return std::nullopt;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                            static_cast<int>(bytes->size()), &w, &h, &n, 4);
  if (!px) return std::nullopt;
  EditorPicture picture{w, h, std::vector<uint8_t>(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
  stbi_image_free(px);
  return picture;
}
