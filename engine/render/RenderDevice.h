#pragma once
// Internal to engine/render: the SDL renderer that frames are drawn with, either on the window or
// on an off-screen surface, and the conversion of a draw list into SDL geometry.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Texture;

namespace detail {

// Generation of the live SDL renderer (0 when there is none). Uploaded textures remember the
// generation they were made for; a texture of an older generation died with its renderer.
uint64_t CurrentRenderGeneration();

// Loads SDL_image's decoders once; undone by ShutdownImageLoading.
void EnsureImageLoading();
void ShutdownImageLoading();

struct DeviceStats {
  int items = 0;          // draw items executed in the last drawn frame
  int geometryCalls = 0;  // SDL_RenderGeometry calls in the last drawn frame
  int triangles = 0;
};

class RenderDevice {
 public:
  RenderDevice() = default;
  ~RenderDevice() { Close(); }
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Off-screen: draws into a surface of its own.
  bool OpenSoftware(int width, int height);
  // On a window, hardware accelerated when available (no vsync), else software; the output keeps
  // the game's screen size as the logical size whatever the window's size.
  bool OpenWindow(SDL_Window* window, int width, int height);
  void Close();
  bool IsOpen() const { return renderer_ != nullptr; }
  bool IsOffscreen() const { return surface_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears, then draws the (sorted) list.
  void Draw(const DrawList& list, const Camera& camera, Color clear);
  // The pixels of the last Draw at the game's size, as an RGBA32 surface the caller frees.
  SDL_Surface* ReadPixels();
  void Present();

  const DeviceStats& stats() const { return stats_; }
  size_t cachedTextLines() const { return text_.size(); }

 private:
  struct TextLine {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int width = 0, height = 0;  // of the fill, pixels
    int64_t lastUsed = 0;
  };
  struct ClipPixels {
    SDL_Rect rect{0, 0, 0, 0};
    bool empty = false;
  };

  SDL_Texture* Gpu(const Texture& texture);
  const TextLine* Line(const std::string& text, int pixelSize, bool bold, int outlinePx);
  void SweepText();

  Affine2D ToPixels(DrawSpace space, const Camera& camera) const;
  void Emit(SDL_Texture* texture, int clip, const SDL_Vertex* v, int count, const int* indices, int indexCount);
  void EmitQuad(SDL_Texture* texture, int clip, const Vec2 p[4], const Vec2 uv[4], SDL_Color color);
  void Flush();

  void DrawQuad(const QuadDraw& q, const Affine2D& toPixels, int clip);
  void DrawShape(const ShapeDraw& s, const Affine2D& toPixels, int clip);
  void DrawText(const TextDraw& t, const Affine2D& toPixels, int clip);
  void DrawMesh(const MeshDraw& m, const Affine2D& toPixels, int clip);
  void FillPolygon(const std::vector<Vec2>& pixels, SDL_Color color, int clip);
  void StrokeRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color color, int clip);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int64_t frame_ = 0;
  DeviceStats stats_;
  std::unordered_map<std::string, TextLine> text_;
  std::vector<ClipPixels> clipPixels_;

  // The batch being collected: consecutive triangles with one texture and one clip.
  SDL_Texture* batchTexture_ = nullptr;
  int batchClip_ = -1;
  int appliedClip_ = -2;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  // Scratch buffers reused between items.
  std::vector<Vec2> scratchA_, scratchB_;
  std::vector<SDL_Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace detail
}  // namespace engine
