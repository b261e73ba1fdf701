#pragma once
// The world camera: orthographic, looking down the z axis, showing 2 x orthographicSize world
// units of height (10 by default) centred on its position. Screen points are pixels with (0, 0)
// at the lower-left corner and y up; the screen size is the game's (AppConfig --screen) unless
// set. Header-only so input can convert pointer positions without linking the renderer.
#include "engine/core/AppConfig.h"
#include "engine/core/Math.h"

namespace engine {

class Camera {
 public:
  static Camera& main() {
    static Camera camera;
    return camera;
  }

  Vec3 position() const { return position_; }
  void SetPosition(Vec3 p) { position_ = p; }
  float orthographicSize() const { return size_; }
  void SetOrthographicSize(float halfHeight) { size_ = halfHeight > 1e-6f ? halfHeight : 1e-6f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  int pixelWidth() const { return width_ > 0 ? width_ : AppConfig::Current().screenWidth; }
  int pixelHeight() const { return height_ > 0 ? height_ : AppConfig::Current().screenHeight; }
  // 0 for either goes back to the game's screen size.
  void SetPixelSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
  // Screen pixels per world unit.
  float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * size_); }

  // z of the result: the point's distance in front of the camera (world z - camera z).
  Vec3 WorldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    return {(world.x - position_.x) * ppu + pixelWidth() * 0.5f, (world.y - position_.y) * ppu + pixelHeight() * 0.5f,
            world.z - position_.z};
  }
  // z of the input is the distance in front of the camera, as WorldToScreenPoint gives it.
  Vec3 ScreenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    return {(screen.x - pixelWidth() * 0.5f) / ppu + position_.x, (screen.y - pixelHeight() * 0.5f) / ppu + position_.y,
            screen.z + position_.z};
  }
  // The world rectangle the camera sees.
  Rect ViewRect() const {
    float h = 2 * size_, w = h * aspect();
    return {position_.x - w / 2, position_.y - h / 2, w, h};
  }

  // Back to the defaults (tests).
  void Reset() { *this = Camera(); }
  // Position, size and background back to the defaults; the screen size stays (world resets).
  void ResetView() {
    Camera fresh;
    fresh.width_ = width_;
    fresh.height_ = height_;
    *this = fresh;
  }

 private:
  Vec3 position_{0, 0, -10};
  float size_ = 5;
  int width_ = 0;
  int height_ = 0;
  Color background_ = Color::Black();
};

}  // namespace engine
