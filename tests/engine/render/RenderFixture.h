#pragma once
// A headless renderer over a temporary shipped folder of small test pictures, a clean world and
// the engine log captured.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool Near(int R, int G, int B, int tolerance = 8) const {
    return std::abs(r - R) <= tolerance && std::abs(g - G) <= tolerance && std::abs(b - B) <= tolerance;
  }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Pixel of an RGBA32 surface (see Rgba32) with (0, 0) at the top-left corner, as SDL stores it.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  Rgba out;
  if (s && x >= 0 && y >= 0 && x < s->w && y < s->h) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    out = {p[0], p[1], p[2], p[3]};
  }
  return out;
}

// A loaded picture in the byte order PixelAt reads; frees the original.
inline SDL_Surface* Rgba32(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// Pixel of a captured frame in the same top-left convention (textures are lower-left based).
inline Rgba FramePixel(const engine::TexturePtr& frame, int x, int yFromTop) {
  engine::Color c = frame->GetPixel(x, frame->height() - 1 - yFromTop);
  auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("plinkora_render_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::AppConfig::Current().assetsDir = dir.string();
    engine::AppConfig::Current().screenWidth = 720;
    engine::AppConfig::Current().screenHeight = 1280;
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
    engine::MainLoop::ResetWorld();
    engine::Camera::main().Reset();
    ASSERT_TRUE(engine::Renderer::Init(true));
    engine::Renderer::ResetStats();
  }
  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Renderer::Shutdown();
    engine::Camera::main().Reset();
    engine::AppConfig::Current().assetsDir.clear();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A solid picture at <assets>/<resource>.png.
  void WritePicture(const std::string& resource, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    auto file = dir / (resource + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  int CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  // Screen pixel (top-left origin) of a world point with the default camera at 720x1280.
  static std::pair<int, int> WorldPixel(float x, float y) {
    engine::Vec3 s = engine::Camera::main().WorldToScreenPoint({x, y, 0});
    return {static_cast<int>(s.x), engine::Camera::main().pixelHeight() - 1 - static_cast<int>(s.y)};
  }

  std::filesystem::path dir;
  std::vector<std::string> logLines;
};
