/*
 * Turns resource paths into sprites and keeps them in a cache keyed by full file path. Load
 * normalises the path, looks in the cache, then builds the sprite from its texture, with a
 * nine-slice border if the shipped manifest lists one, or from a placeholder if the texture can't
 * be loaded. TryLoad and LoadAll are built on Load and filter those placeholders out. FromFile
 * goes round the sprite cache and the manifest. ClearCache drops sprites, borders and textures
 * together.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ResourcePaths.h"
#include "engine/storage/Files.h"

namespace engine {

namespace detail {

std::string AssetsRoot() { return Files::AssetsFolder(); }

std::string PictureFile(std::string_view resourcePath) {
  while (!resourcePath.empty() && resourcePath.front() == '/') resourcePath.remove_prefix(1);
  std::string file = Files::Join(AssetsRoot(), resourcePath);
  // The length test guards the subtraction, which would wrap round for a shorter string and make
  // compare throw. The match is case-sensitive, so "A.PNG" becomes "A.PNG.png".
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
  return file;
}

std::string StripFileUrl(std::string_view pathOrUrl) {
  constexpr std::string_view kScheme = "file://";
  if (pathOrUrl.substr(0, kScheme.size()) == kScheme) pathOrUrl.remove_prefix(kScheme.size());
  return std::string(pathOrUrl);
}

std::string FileStem(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  auto dot = path.find_last_of('.');
  // A dot in first place isn't taken as an extension, so ".png" stays whole, while "a.b.png" gives
  // "a.b".
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace detail

namespace {

struct SpriteCache {
  std::unordered_map<std::string, SpritePtr> byFile;  // real pictures and placeholders alike
  // Nine-slice borders by resource path, from the manifest of the shipped folder it came from.
  std::string manifestRoot;
  bool manifestRead = false;
  std::unordered_map<std::string, int> slices;
};
SpriteCache& Cache() {
  static SpriteCache c;
  return c;
}

// Gives equivalent spellings one form: "/UI/Diamond.png" and "UI/Diamond" both become
// "UI/Diamond", and so share a cache entry and a manifest key.
std::string NormalisedResource(std::string_view resourcePath) {
  while (!resourcePath.empty() && resourcePath.front() == '/') resourcePath.remove_prefix(1);
  std::string r(resourcePath);
  if (r.size() >= 4 && r.compare(r.size() - 4, 4, ".png") == 0) r.resize(r.size() - 4);
  return r;
}

// Returns the border in pixels, or 0 for a resource the manifest doesn't list. The lookup is
// exact, so manifest names must have the normalised form, without leading slash or ".png".
int SliceOf(const std::string& resource) {
  SpriteCache& c = Cache();
  std::string root = detail::AssetsRoot();
  if (!c.manifestRead || c.manifestRoot != root) {
    // Set before reading, so a missing or malformed manifest is tried once per assets folder and
    // not again for each sprite.
    c.manifestRead = true;
    c.manifestRoot = root;
    c.slices.clear();
    if (auto text = Files::ReadText(Files::Join(root, "manifest.json"))) {
      // With exceptions turned off, bad JSON yields a discarded value that fails the is_object
      // test and ends in the warning.
      auto j = nlohmann::json::parse(*text, nullptr, false);
      if (j.is_object() && j.contains("files") && j["files"].is_array()) {
        for (const auto& e : j["files"]) {
          if (!e.is_object()) continue;
          auto res = e.find("resource");
          auto slice = e.find("slice");
          if (res != e.end() && res->is_string() && slice != e.end() && slice->is_number_integer() &&
              slice->get<int>() > 0)
            c.slices[res->get<std::string>()] = slice->get<int>();
        }
      } else {
        Log::Warning("Shipped manifest is not readable: " + Files::Join(root, "manifest.json"));
      }
    }
  }
  auto it = c.slices.find(resource);
  return it == c.slices.end() ? 0 : it->second;
}

SpritePtr FromTexture(TexturePtr texture, std::string resource) {
  SpritePtr s = Sprite::Create(texture, 100, detail::FileStem(resource));
  return s;
}

}  // namespace

// Converts the pixel rectangle to fractions of the texture: {32, 0, 32, 64} in a 128x64 texture
// gives {0.25, 0, 0.25, 1}. A missing or zero-sized texture gives the full range, avoiding a
// division by zero.
Rect Sprite::textureRect() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

SpritePtr Sprite::Create(TexturePtr texture, Rect pixelRect, Vec2 pivot, float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  SpritePtr s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = pixelRect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  // Reads the name through s->texture_, because the parameter was moved from above.
  s->name_ = name.empty() ? s->texture_->name() : std::move(name);
  return s;
}

SpritePtr Sprite::Create(TexturePtr texture, float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  // The size must be read before the texture is moved in the next statement.
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

// A miss still leaves a placeholder in the cache, so repeated calls return null without trying the
// file again.
SpritePtr Sprite::TryLoad(std::string_view resourcePath) {
  SpritePtr s = Load(resourcePath);
  return s && s->isPlaceholder() ? nullptr : s;
}

SpritePtr Sprite::Load(std::string_view resourcePath) {
  std::string resource = NormalisedResource(resourcePath);
  std::string file = detail::PictureFile(resource);
  SpriteCache& c = Cache();
  if (auto it = c.byFile.find(file); it != c.byFile.end()) return it->second;

  SpritePtr s;
  if (TexturePtr t = Texture::Load(resource)) {
    s = FromTexture(std::move(t), resource);
    if (int slice = SliceOf(resource); slice > 0) {
      float b = static_cast<float>(slice);
      s->border_ = {b, b, b, b};
    }
  } else {
    // The placeholder keeps the size of one world unit so it is seen where the picture belongs.
    TexturePtr p = Texture::Placeholder();
    // Two pixels at 2 pixels per unit make the one world unit.
    s = Create(p, {0, 0, 2, 2}, {0.5f, 0.5f}, 2, detail::FileStem(resource));
    s->placeholder_ = true;
  }
  s->resourcePath_ = resource;
  // Placeholders are cached too, so a picture added to the folder later is not seen until
  // ClearCache.
  c.byFile.emplace(file, s);
  return s;
}

// Searches subfolders as well. A missing folder gives an empty result, since filesystem errors go
// to ec instead of being thrown.
std::vector<SpritePtr> Sprite::LoadAll(std::string_view folder) {
  namespace fs = std::filesystem;
  std::string base = NormalisedResource(folder);
  while (!base.empty() && base.back() == '/') base.pop_back();
  fs::path root = fs::path(detail::AssetsRoot()) / base;
  std::vector<std::string> resources;
  std::error_code ec;
  if (fs::is_directory(root, ec)) {
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
      std::string rel = fs::relative(it->path(), root, ec).generic_string();
      if (ec) continue;
      // Cuts ".png", so "Gems/Red.png" under base "UI" becomes the resource "UI/Gems/Red".
      rel.resize(rel.size() - 4);
      resources.push_back(base.empty() ? rel : base + "/" + rel);
    }
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(resources.begin(), resources.end());
  std::vector<SpritePtr> out;
  out.reserve(resources.size());
  for (const auto& r : resources)
    if (SpritePtr s = TryLoad(r)) out.push_back(std::move(s));
  return out;
}

// Each call makes a new sprite covering the whole picture, at 100 pixels per unit and without a
// border.
SpritePtr Sprite::FromFile(const std::string& pathOrUrl) {
  TexturePtr t = Texture::FromFile(pathOrUrl);
  return t ? Create(std::move(t), 100, detail::FileStem(detail::StripFileUrl(pathOrUrl))) : nullptr;
}

void Sprite::ClearCache() {
  Cache().byFile.clear();
  // Without this reset, SliceOf would trust the emptied table and return 0 for every resource.
  Cache().manifestRead = false;
  Cache().slices.clear();
  detail::ClearTextureCache();
}

}  // namespace engine
