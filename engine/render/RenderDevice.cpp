/*
 * Draws a DrawList through SDL, into a window or an off-screen surface. Draw turns the clips into
 * pixel rectangles and each item into triangles; Emit gathers these while texture and clip stay
 * the same, and Flush hands the batch to SDL. Gpu uploads textures when first needed and Line
 * caches rasterised text, and both kinds of SDL texture live no longer than the open renderer. An
 * Open call has to succeed before Draw has any effect, with Present or ReadPixels after it. The
 * scratch vectors are shared between the drawing helpers, so their contents last only until the
 * next helper refills them.
 */
#include "engine/render/RenderDevice.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::detail {

namespace {

uint64_t g_generation = 0;       // of the open renderer; 0 when none is open
uint64_t g_lastGeneration = 0;   // never reused, so stale uploads never match
bool g_imageUp = false;

// Clamps, then rounds to nearest: 0.5 becomes 128, and 1.7 becomes 255.
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color c, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = {p.x, p.y};
  out.color = c;
  out.tex_coord = {u, v};
  return out;
}

// Scale of an affine map along its y axis (how long one local unit upwards becomes).
float ScaleY(const Affine2D& m) { return std::sqrt(m.b * m.b + m.d * m.d); }
// Square root of the area scale: 2 by 8 gives 4. The absolute value is needed because the flip to
// pixels makes the determinant negative.
float ScaleMean(const Affine2D& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Normalised boundary point of the unit square around (0.5, 0.5) in the direction of `deg`.
Vec2 SquareBoundary(float deg) {
  float r = deg * kDeg2Rad;
  float dx = std::cos(r), dy = std::sin(r);
  // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
  // gives (1, 0.5) and 45 degrees gives (1, 1). It is at least about 0.7, so the division holds.
  float m = std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

// The visible part of a filled quad as triangles in normalised quad coordinates.
void FillTriangles(const ImageFill& fill, std::vector<Vec2>& tri) {
  tri.clear();
  float f = Clamp01(fill.amount);
  auto rect = [&](float x0, float y0, float x1, float y1) {
    tri.insert(tri.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
  };
  switch (fill.method) {
    case FillMethod::None:
      rect(0, 0, 1, 1);
      return;
    case FillMethod::Horizontal:
      if (f <= 0) return;
      // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1.
      if (fill.origin == 1) rect(1 - f, 0, 1, 1);
      else rect(0, 0, f, 1);
      return;
    case FillMethod::Vertical:
      if (f <= 0) return;
      if (fill.origin == 1) rect(0, 1 - f, 1, 1);
      else rect(0, 0, 1, f);
      return;
    case FillMethod::Radial360: {
      if (f <= 0) return;
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      // Origins 0 to 3 start at the bottom, right, top and left; values outside are clamped.
      float a0 = kStart[std::clamp(fill.origin, 0, 3)];
      float sweep = f * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
      float a1 = a0 + sweep;
      std::vector<Vec2> rim;
      rim.push_back(SquareBoundary(a0));
      if (fill.clockwise) {
        // Corners lie at 45 degrees plus multiples of 90. This finds the first one past the start,
        // and the loop adds those before the end; without them the fan would cut the corners off.
        // From 90 clockwise by half a turn: 45 and -45.
        float c = 45.0f + 90.0f * std::floor((a0 - 45.0f) / 90.0f);
        if (c >= a0) c -= 90.0f;
        for (; c > a1; c -= 90.0f) rim.push_back(SquareBoundary(c));
      } else {
        float c = 45.0f + 90.0f * std::ceil((a0 - 45.0f) / 90.0f);
        if (c <= a0) c += 90.0f;
        for (; c < a1; c += 90.0f) rim.push_back(SquareBoundary(c));
      }
      rim.push_back(SquareBoundary(a1));
      const Vec2 centre{0.5f, 0.5f};
      // One triangle for each pair of neighbouring rim points. The half turn above has the rim 90,
      // 45, -45, -90, hence three triangles.
      for (size_t i = 0; i + 1 < rim.size(); ++i) tri.insert(tri.end(), {centre, rim[i], rim[i + 1]});
      return;
    }
  }
}

// Points of the ellipse inside the box [x0, x1] x [y0, y1].
void Ellipse(float x0, float y0, float x1, float y1, int n, std::vector<Vec2>& out) {
  // The first point is not repeated at the end; FillPolygon and StrokeRing close the outline
  // themselves.
  out.clear();
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}

// Counter-clockwise outline of a rounded box; `perCorner` points on each arc.
void RoundedBox(float x0, float y0, float x1, float y1, float r, int perCorner, std::vector<Vec2>& out) {
  out.clear();
  // The radius can't exceed half the shorter side: a 10 by 4 box caps it at 2.
  r = std::max(0.0f, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
  const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  const float startDeg[4] = {-90, 0, 90, 180};
  for (int k = 0; k < 4; ++k) {
    // Both ends of the arc are included, even at radius 0. The count is thus the same for any box
    // with this perCorner, which StrokeRing needs to pair outer and inner points.
    for (int i = 0; i <= perCorner; ++i) {
      float a = (startDeg[k] + 90.0f * static_cast<float>(i) / static_cast<float>(perCorner)) * kDeg2Rad;
      out.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
    }
  }
}

// The polygon moved inwards by `w` (mitred corners, capped so spikes stay short).
void InsetPolygon(const std::vector<Vec2>& p, float w, std::vector<Vec2>& out) {
  out.clear();
  size_t n = p.size();
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum above is twice the signed area, positive for counter-clockwise points, so the inset
  // goes inwards for either winding.
  float side = area >= 0 ? 1.0f : -1.0f;  // inward normal of edge (dx, dy) is side * (-dy, dx)
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    Vec2 e1 = (cur - prev).Normalized(), e2 = (next - cur).Normalized();
    Vec2 n1 = Vec2{-e1.y, e1.x} * side, n2 = Vec2{-e2.y, e2.x} * side;
    Vec2 m = (n1 + n2).Normalized();
    float d = Vec2::Dot(m, n1);
    // d is the cosine between the corner's bisector and an edge normal; w / d keeps both edges w
    // away. A right angle has d of about 0.71 and moves 1.41 w; sharper corners stop at 4 w.
    float len = d > 0.25f ? w / d : w * 4;
    out.push_back(cur + m * len);
  }
}

}  // namespace

uint64_t CurrentRenderGeneration() { return g_generation; }

void EnsureImageLoading() {
  if (g_imageUp) return;
  // Set before the attempt, so a failed start is reported once and not retried until after a
  // shutdown.
  g_imageUp = true;
  if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0)
    Log::Warning(std::string("PNG decoder did not start: ") + IMG_GetError());
}

void ShutdownImageLoading() {
  if (!g_imageUp) return;
  g_imageUp = false;
  IMG_Quit();
}

bool RenderDevice::OpenSoftware(int width, int height) {
  // Reopening first releases the previous renderer and what was uploaded to it.
  Close();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("Off-screen surface could not be made: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("Software renderer could not start: ") + SDL_GetError());
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  width_ = width;
  height_ = height;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A fresh number makes uploads from earlier renderers look stale to Gpu.
  g_generation = ++g_lastGeneration;
  return true;
}

bool RenderDevice::OpenWindow(SDL_Window* window, int width, int height) {
  Close();
  if (!window) return false;
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software rendering where no accelerated renderer can be created.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("Window renderer could not start: ") + SDL_GetError());
    return false;
  }
  // The window is borrowed: Close forgets the pointer without destroying it.
  window_ = window;
  width_ = width;
  height_ = height;
  // Drawing stays in width by height units whatever the window's real size; SDL scales the result.
  SDL_RenderSetLogicalSize(renderer_, width, height);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  g_generation = ++g_lastGeneration;
  return true;
}

void RenderDevice::Close() {
  // Must come before the renderer is destroyed, which frees its textures and would leave these
  // pointers dangling. The surface goes after the renderer that draws into it.
  for (auto& [key, line] : text_) {
    if (line.fill) SDL_DestroyTexture(line.fill);
    if (line.outline) SDL_DestroyTexture(line.outline);
  }
  text_.clear();
  // Destroying the renderer frees every texture uploaded to it; the generation change tells
  // their owners not to touch them again.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  g_generation = 0;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  window_ = nullptr;
  batchVertices_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
}

// Returns the upload stored with the texture if it belongs to this renderer and matches the
// texture's version. An outdated one is destroyed first; one from a closed renderer is merely
// overwritten, as it was freed with that renderer.
SDL_Texture* RenderDevice::Gpu(const Texture& texture) {
  Texture::Upload& up = texture.upload();
  if (up.texture && up.generation == g_generation && up.version == texture.version()) return up.texture;
  if (up.texture && up.generation == g_generation) {
    // The batch may still point at the old upload.
    if (batchTexture_ == up.texture) Flush();
    SDL_DestroyTexture(up.texture);
  }
  // A failure stores null, which the check at the top doesn't accept, so the next call tries
  // again.
  up.texture = texture.surface() ? SDL_CreateTextureFromSurface(renderer_, texture.surface()) : nullptr;
  up.generation = g_generation;
  up.version = texture.version();
  if (up.texture) {
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
  } else {
    Log::Warning("Texture upload failed for " + texture.name() + ": " + SDL_GetError());
  }
  return up.texture;
}

const RenderDevice::TextLine* RenderDevice::Line(const std::string& text, int pixelSize, bool bold, int outlinePx) {
  // The key holds everything that changes the raster; colour is not part of it. The separator
  // keeps text "A1" at size 2 apart from "A" at size 12.
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  key += std::to_string(outlinePx);
  if (auto it = text_.find(key); it != text_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font) return nullptr;
  // Rasterised in white so that the vertex colour can tint it: one cached line serves any colour.
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!s) return nullptr;
  TextLine line;
  line.width = s->w;
  line.height = s->h;
  line.fill = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (outlinePx > 0) {
    // The outline is optional: if its font or raster fails, the line is still cached and drawn
    // with its fill alone.
    if (TTF_Font* of = Font::Get(pixelSize, bold, outlinePx)) {
      if (SDL_Surface* os = TTF_RenderUTF8_Blended(of, text.c_str(), white)) {
        line.outline = SDL_CreateTextureFromSurface(renderer_, os);
        SDL_FreeSurface(os);
      }
    }
  }
  for (SDL_Texture* t : {line.fill, line.outline}) {
    if (!t) continue;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  if (!line.fill) return nullptr;
  line.lastUsed = frame_;
  return &text_.emplace(std::move(key), line).first->second;
}

void RenderDevice::SweepText() {
  // Texts that change every frame (counters, timers) would otherwise pile up.
  constexpr int64_t kKeepFrames = 180;
  for (auto it = text_.begin(); it != text_.end();) {
    // Draw calls this on every 60th frame, so an unused line is gone after at most 240 frames.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.fill) SDL_DestroyTexture(it->second.fill);
      if (it->second.outline) SDL_DestroyTexture(it->second.outline);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
}

// Maps y-up units to y-down pixels. In the world the camera's position lands in the middle of the
// view: at 100 pixels per unit, 800 by 600 and a camera at (1, 2), the point (1, 2) maps to (400,
// 300).
Affine2D RenderDevice::ToPixels(DrawSpace space, const Camera& camera) const {
  float h = static_cast<float>(camera.pixelHeight());
  if (space == DrawSpace::Screen) return {1, 0, 0, -1, 0, h};
  float ppu = camera.pixelsPerUnit();
  Vec3 c = camera.position();
  float w = static_cast<float>(camera.pixelWidth());
  return {ppu, 0, 0, -ppu, w / 2 - c.x * ppu, h / 2 + c.y * ppu};
}

void RenderDevice::Flush() {
  if (batchIndices_.empty()) {
    batchVertices_.clear();
    return;
  }
  // The clip is sent to SDL only when it differs from the last one set; -1 stands for no clip.
  if (appliedClip_ != batchClip_) {
    if (batchClip_ < 0) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clipPixels_[static_cast<size_t>(batchClip_)].rect);
    appliedClip_ = batchClip_;
  }
  SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                     batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  ++stats_.geometryCalls;
  stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
  batchVertices_.clear();
  batchIndices_.clear();
}

void RenderDevice::Emit(SDL_Texture* texture, int clip, const SDL_Vertex* v, int count, const int* indices,
                        int indexCount) {
  if (count <= 0) return;
  if (texture != batchTexture_ || clip != batchClip_) {
    // Has to run before the new texture and clip are stored, because Flush draws with the stored
    // ones.
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip;
  }
  // Callers count indices from their own first vertex; with 40 vertices already in the batch,
  // index 2 becomes 42.
  int base = static_cast<int>(batchVertices_.size());
  batchVertices_.insert(batchVertices_.end(), v, v + count);
  if (indices) {
    for (int i = 0; i < indexCount; ++i)
      if (indices[i] >= 0 && indices[i] < count) batchIndices_.push_back(base + indices[i]);
  } else {
    // Without indices the vertices are taken in threes, and an incomplete last group is left out.
    for (int i = 0; i + 2 < count; i += 3) batchIndices_.insert(batchIndices_.end(), {base + i, base + i + 1, base + i + 2});
  }
}

void RenderDevice::EmitQuad(SDL_Texture* texture, int clip, const Vec2 p[4], const Vec2 uv[4], SDL_Color color) {
  // Corners come counter-clockwise in y-up units, which the flip to pixels turns clockwise from
  // the bottom-left. Starting from the top-left instead lets SDL's software renderer see an
  // upright rectangle and blit it, several times faster than filling two triangles.
  SDL_Vertex v[4];
  // Positions and UVs are reversed together, so each corner keeps its point of the texture.
  for (int i = 0; i < 4; ++i) v[i] = Vertex(p[3 - i], color, uv[3 - i].x, uv[3 - i].y);
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Emit(texture, clip, v, 4, kIdx, 6);
}

// Takes one of three paths: nine slices for a sliced sprite with borders, where the fill is not
// used, a single quad when fully shown, or cut triangles for a partial fill.
void RenderDevice::DrawQuad(const QuadDraw& q, const Affine2D& toPixels, int clip) {
  Affine2D m = toPixels * q.transform;
  SDL_Texture* tex = nullptr;
  Rect tr{0, 0, 1, 1};
  const Sprite* sprite = q.sprite;
  if (sprite) {
    // A sprite whose texture is missing or can't be uploaded draws nothing, whereas a quad without
    // a sprite is drawn in plain colour.
    if (!sprite->texture()) return;
    tex = Gpu(*sprite->texture());
    if (!tex) return;
    tr = sprite->textureRect();
  }
  // UVs in SDL's convention (v down) of the shown part of the sprite.
  float u0 = tr.x + q.uvRect.x * tr.width, u1 = tr.x + q.uvRect.xMax() * tr.width;
  // Texture rectangles count from the bottom and SDL from the top: the lower half, y 0 and height
  // 0.5, gives v0 = 1 and v1 = 0.5.
  float v0 = 1 - (tr.y + q.uvRect.y * tr.height), v1 = 1 - (tr.y + q.uvRect.yMax() * tr.height);
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  // The pivot is a fraction of the size and sits at the local origin: width 4 and pivot 0.25 span
  // -1 to 3.
  float x0 = -q.pivot.x * q.size.x, y0 = -q.pivot.y * q.size.y;
  float x1 = x0 + q.size.x, y1 = y0 + q.size.y;
  SDL_Color color = ToSdl(q.color);

  if (q.sliced && sprite && !sprite->border().IsZero()) {
    const SpriteBorder& b = sprite->border();
    float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
    float bl = b.left * q.borderScale, br = b.right * q.borderScale;
    float bb = b.bottom * q.borderScale, bt = b.top * q.borderScale;
    float w = x1 - x0, h = y1 - y0;
    // Borders that don't fit shrink in proportion until they meet: 30 and 10 in a width of 20
    // become 15 and 5.
    if (bl + br > w && bl + br > 0) {
      float k = w / (bl + br);
      bl *= k;
      br *= k;
    }
    if (bb + bt > h && bb + bt > 0) {
      float k = h / (bb + bt);
      bb *= k;
      bt *= k;
    }
    // With a flip, u or v runs backwards, so the border steps change sign to stay inside the shown
    // part. They use the unscaled border in texture pixels; borderScale affects only the drawn
    // size.
    float su = u1 >= u0 ? 1.0f : -1.0f, sv = v1 >= v0 ? 1.0f : -1.0f;
    const float xs[4] = {x0, x0 + bl, x1 - br, x1};
    const float ys[4] = {y0, y0 + bb, y1 - bt, y1};
    const float us[4] = {u0, u0 + su * b.left / tw, u1 - su * b.right / tw, u1};
    const float vs[4] = {v0, v0 + sv * b.bottom / th, v1 - sv * b.top / th, v1};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Skips strips without area, such as a missing border or the middle when the borders meet.
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        Vec2 p[4] = {m.Apply({xs[i], ys[j]}), m.Apply({xs[i + 1], ys[j]}), m.Apply({xs[i + 1], ys[j + 1]}),
                     m.Apply({xs[i], ys[j + 1]})};
        Vec2 uv[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
        EmitQuad(tex, clip, p, uv, color);
      }
    }
    return;
  }

  if (q.fill.method == FillMethod::None || q.fill.amount >= 1) {
    if (q.fill.method != FillMethod::None && q.fill.amount <= 0) return;
    Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    EmitQuad(tex, clip, p, uv, color);
    return;
  }
  FillTriangles(q.fill, scratchA_);
  scratchVertices_.clear();
  // The same normalised point gives both position and UV, so a partial fill cuts the picture
  // instead of squeezing it.
  for (const Vec2& n : scratchA_) {
    Vec2 local{x0 + n.x * (x1 - x0), y0 + n.y * (y1 - y0)};
    scratchVertices_.push_back(Vertex(m.Apply(local), color, u0 + n.x * (u1 - u0), v0 + n.y * (v1 - v0)));
  }
  Emit(tex, clip, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()), nullptr, 0);
}

void RenderDevice::FillPolygon(const std::vector<Vec2>& pixels, SDL_Color color, int clip) {
  if (pixels.size() < 3) return;
  scratchVertices_.clear();
  scratchIndices_.clear();
  for (const Vec2& p : pixels) scratchVertices_.push_back(Vertex(p, color));
  // A fan from point 0, which suits convex outlines or those where every point can be seen from
  // the first.
  for (int i = 1; i + 1 < static_cast<int>(pixels.size()); ++i) scratchIndices_.insert(scratchIndices_.end(), {0, i, i + 1});
  Emit(nullptr, clip, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()), scratchIndices_.data(),
       static_cast<int>(scratchIndices_.size()));
}

// Joins the two outlines point by point, so they must have equal counts or nothing is drawn. Outer
// points come first, then inner ones; the modulo closes the ring. With n = 4 the last side is 3,
// 0, 4 and 3, 4, 7.
void RenderDevice::StrokeRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color color, int clip) {
  int n = static_cast<int>(outer.size());
  if (n < 2 || inner.size() != outer.size()) return;
  scratchVertices_.clear();
  scratchIndices_.clear();
  for (const Vec2& p : outer) scratchVertices_.push_back(Vertex(p, color));
  for (const Vec2& p : inner) scratchVertices_.push_back(Vertex(p, color));
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    scratchIndices_.insert(scratchIndices_.end(), {i, j, n + j, i, n + j, n + i});
  }
  Emit(nullptr, clip, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()), scratchIndices_.data(),
       static_cast<int>(scratchIndices_.size()));
}

// Outlines are built in local units and transformed afterwards, so the outline width scales and
// turns with the shape.
void RenderDevice::DrawShape(const ShapeDraw& s, const Affine2D& toPixels, int clip) {
  Affine2D m = toPixels * s.transform;
  SDL_Color color = ToSdl(s.color);
  float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  float w = std::max(0.0f, s.outlineWidth);
  float screenRadius = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 0.5f * ScaleMean(m);
  // Without a set count, about one segment for every 4 pixels of circumference: a radius of 50
  // pixels gives 79. The limits keep tiny circles round and huge ones affordable.
  int segments = s.segments > 0 ? s.segments
                                : std::clamp(static_cast<int>(std::ceil(2 * kPi * screenRadius / 4.0f)), 16, 256);

  std::vector<Vec2>& outer = scratchA_;
  std::vector<Vec2>& inner = scratchB_;
  switch (s.kind) {
    case ShapeKind::Rect:
      outer = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      if (!s.filled) inner = {{x0 + w, y0 + w}, {x1 - w, y0 + w}, {x1 - w, y1 - w}, {x0 + w, y1 - w}};
      break;
    case ShapeKind::RoundedRect: {
      int perCorner = std::max(2, segments / 4);
      RoundedBox(x0, y0, x1, y1, s.cornerRadius, perCorner, outer);
      // Taking the width off the radius keeps both arcs around the same centre, so the outline
      // stays equally thick at the corners: radius 10 and width 3 give 7.
      if (!s.filled) RoundedBox(x0 + w, y0 + w, x1 - w, y1 - w, std::max(0.0f, s.cornerRadius - w), perCorner, inner);
      break;
    }
    case ShapeKind::Circle:
      Ellipse(x0, y0, x1, y1, segments, outer);
      if (!s.filled) Ellipse(x0 + w, y0 + w, x1 - w, y1 - w, segments, inner);
      break;
    case ShapeKind::Polygon:
      outer = s.points;
      if (!s.filled && outer.size() >= 3) InsetPolygon(outer, w, inner);
      break;
  }
  if (outer.size() < 3) return;
  for (Vec2& p : outer) p = m.Apply(p);
  if (s.filled) {
    FillPolygon(outer, color, clip);
    return;
  }
  for (Vec2& p : inner) p = m.Apply(p);
  StrokeRing(outer, inner, color, clip);
}

// Rasterises at the size the text will have on screen and lays the result out in local units, so
// that scaled text stays sharp.
void RenderDevice::DrawText(const TextDraw& t, const Affine2D& toPixels, int clip) {
  Affine2D m = toPixels * t.transform;
  float s = ScaleY(m);  // pixels per local unit
  if (s < 1e-6f || t.fontSize <= 0) return;
  // Size 0.5 at 100 pixels per unit is rasterised at 50 pixels, making u 0.01. Beyond the font's
  // maximum the raster stays at that size and u stretches it.
  int pixelSize = static_cast<int>(std::lround(t.fontSize * s));
  if (pixelSize < 1) return;
  pixelSize = std::min(pixelSize, Font::kMaxSize);
  float u = t.fontSize / static_cast<float>(pixelSize);  // local units per raster pixel
  int outlinePx = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * s))) : 0;

  float x0 = -t.pivot.x * t.size.x, y0 = -t.pivot.y * t.size.y;
  float x1 = x0 + t.size.x, y1 = y0 + t.size.y;
  // Font measures in raster pixels, so the wrap width is converted from local units; 0 is passed
  // when the text shouldn't wrap.
  auto lines = Font::Lines(t.text, pixelSize, t.bold, t.wrap && t.size.x > 0 ? t.size.x / u : 0);
  float lineH = static_cast<float>(Font::LineHeight(pixelSize, t.bold)) * t.lineSpacing * u;
  float blockH = lineH * static_cast<float>(lines.size());
  // The nine alignments run row by row: value 5 is row 1, column 2, the middle right.
  int a = static_cast<int>(t.alignment);
  int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
  float top = row == 0 ? y1 : (row == 1 ? (y0 + y1) / 2 + blockH / 2 : y0 + blockH);

  SDL_Color fill = ToSdl(t.color);
  SDL_Color outline = ToSdl(t.outlineColor);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Counted from the line's index, so an empty line still takes up its height although nothing
    // is drawn for it.
    float lineTop = top - lineH * static_cast<float>(i);
    if (lines[i].empty()) continue;
    const TextLine* line = Line(lines[i], pixelSize, t.bold, outlinePx);
    if (!line) continue;
    float w = static_cast<float>(line->width) * u, h = static_cast<float>(line->height) * u;
    float left = col == 0 ? x0 : (col == 1 ? (x0 + x1) / 2 - w / 2 : x1 - w);
    // The glyph box is centred in the line when the line spacing stretches it.
    float glyphTop = lineTop - (lineH - h) / 2;
    // Whole pixels keep small text crisp when the text is not rotated.
    auto quad = [&](SDL_Texture* tex, float l, float tp, float qw, float qh, SDL_Color c) {
      Vec2 p[4] = {m.Apply({l, tp - qh}), m.Apply({l + qw, tp - qh}), m.Apply({l + qw, tp}), m.Apply({l, tp})};
      // Without rotation or skew the whole quad moves by the rounding of its top-left corner,
      // which leaves its size unchanged.
      if (m.b == 0 && m.c == 0) {
        float dx = std::round(p[3].x) - p[3].x, dy = std::round(p[3].y) - p[3].y;
        for (Vec2& v : p) v += Vec2{dx, dy};
      }
      // Rasterised text has its top row at v = 0, so the bottom corners take v = 1.
      Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      EmitQuad(tex, clip, p, uv, c);
    };
    if (line->outline && outlinePx > 0) {
      // The outline raster is larger by its width on each side, so its quad grows to match. It is
      // drawn first to let the fill cover its middle.
      float o = static_cast<float>(outlinePx) * u;
      quad(line->outline, left - o, glyphTop + o, w + 2 * o, h + 2 * o, outline);
    }
    quad(line->fill, left, glyphTop, w, h, fill);
  }
}

// Mesh UVs count v from the bottom and are flipped here. An empty index list is passed on as null,
// which makes Emit read the vertices in threes.
void RenderDevice::DrawMesh(const MeshDraw& mesh, const Affine2D& toPixels, int clip) {
  SDL_Texture* tex = mesh.texture ? Gpu(*mesh.texture) : nullptr;
  if (mesh.texture && !tex) return;
  scratchVertices_.clear();
  for (const MeshVertex& v : mesh.vertices)
    scratchVertices_.push_back(Vertex(toPixels.Apply(v.position), ToSdl(v.color), v.uv.x, 1 - v.uv.y));
  Emit(tex, clip, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()),
       mesh.indices.empty() ? nullptr : mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void RenderDevice::Draw(const DrawList& list, const Camera& camera, Color clear) {
  if (!renderer_) return;
  ++frame_;
  stats_ = {};
  SDL_Color c = ToSdl(clear);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Must agree with the clip just removed above, or Flush would skip setting one that is needed.
  appliedClip_ = -1;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);

  const Affine2D spaces[2] = {ToPixels(DrawSpace::World, camera), ToPixels(DrawSpace::Screen, camera)};
  // Clip rectangles in pixels, each inside its parent.
  const auto& clips = list.clips();
  clipPixels_.assign(clips.size(), {});
  // A child reads its parent's finished rectangle, so parents have to come before their children
  // in the list.
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto& cl = clips[i];
    const Affine2D& m = spaces[cl.space == DrawSpace::World ? 0 : 1];
    // The flip to pixels swaps top and bottom, so the edges are sorted before use.
    Vec2 a = m.Apply({cl.rect.x, cl.rect.y}), b = m.Apply({cl.rect.xMax(), cl.rect.yMax()});
    float l = std::min(a.x, b.x), r = std::max(a.x, b.x), tp = std::min(a.y, b.y), bt = std::max(a.y, b.y);
    if (cl.parent >= 0) {
      const SDL_Rect& p = clipPixels_[static_cast<size_t>(cl.parent)].rect;
      l = std::max(l, static_cast<float>(p.x));
      tp = std::max(tp, static_cast<float>(p.y));
      r = std::min(r, static_cast<float>(p.x + p.w));
      bt = std::min(bt, static_cast<float>(p.y + p.h));
    }
    ClipPixels& out = clipPixels_[i];
    // Rounding edges instead of sizes leaves no gap between neighbours: 10.4 to 20.4 and 20.4 to
    // 30.4 become 10 to 20 and 20 to 30.
    int il = static_cast<int>(std::lround(l)), it = static_cast<int>(std::lround(tp));
    int ir = static_cast<int>(std::lround(r)), ib = static_cast<int>(std::lround(bt));
    out.rect = {il, it, std::max(0, ir - il), std::max(0, ib - it)};
    // Emptiness passes down to children, and the loop below skips items in an empty clip.
    out.empty = out.rect.w <= 0 || out.rect.h <= 0 || (cl.parent >= 0 && clipPixels_[static_cast<size_t>(cl.parent)].empty);
  }

  batchTexture_ = nullptr;
  batchClip_ = -1;
  // Items are drawn in list order, later ones on top. Batching joins just consecutive items, so it
  // doesn't disturb this.
  for (const auto& item : list.items()) {
    if (item.clip >= 0 && clipPixels_[static_cast<size_t>(item.clip)].empty) continue;
    const Affine2D& m = spaces[item.state.space == DrawSpace::World ? 0 : 1];
    ++stats_.items;
    switch (item.kind) {
      case DrawList::Kind::Quad: DrawQuad(list.quad(item), m, item.clip); break;
      case DrawList::Kind::Shape: DrawShape(list.shape(item), m, item.clip); break;
      case DrawList::Kind::Text: DrawText(list.text(item), m, item.clip); break;
      case DrawList::Kind::Mesh: DrawMesh(list.mesh(item), m, item.clip); break;
    }
  }
  // Draws the last open batch. It must come before SweepText, which may destroy a text texture
  // that the batch refers to.
  Flush();
  batchTexture_ = nullptr;
  if (frame_ % 60 == 0) SweepText();
}

// Returns a new surface that the caller has to free, or null on failure. For a window, call it
// after Draw and before Present, since the back buffer's contents are undefined after presenting.
SDL_Surface* RenderDevice::ReadPixels() {
  if (!renderer_) return nullptr;
  // SDL queues drawing commands; without this the surface might not hold them yet.
  SDL_RenderFlush(renderer_);
  if (surface_) return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return nullptr;
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!full) return nullptr;
  // Logical scaling would shrink the read area; read the whole output instead.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  int ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, full->pixels, full->pitch);
  // Restored before the result is checked, so a failed read leaves the scaling as it was.
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
  if (ok != 0) {
    SDL_FreeSurface(full);
    return nullptr;
  }
  // The output can differ from the logical size, for example in a resized window; the picture is
  // then scaled so callers get width_ by height_.
  if (ow == width_ && oh == height_) return full;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    // Copies alpha as it is instead of blending the picture over the empty target.
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(full, nullptr, out, nullptr);
  }
  SDL_FreeSurface(full);
  return out;
}

void RenderDevice::Present() {
  if (!renderer_) return;
  // Without a window there is nothing to show, so the queued drawing is just carried out on the
  // surface.
  if (window_) SDL_RenderPresent(renderer_);
  else SDL_RenderFlush(renderer_);
}

}  // namespace engine::detail
