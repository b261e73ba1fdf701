/*
 * Rescales a background once on waking, starting from the scale set in the scene, so running it
 * twice would apply the factor twice.
 */
#include "framework/ui/FullScreenSprite.h"

#include "engine/platform/Platform.h"

namespace {
constexpr float kDesignAspect = 1.7777778f;  // 16:9, height over width
constexpr float kDesignHeightPixels = 1280;
constexpr float kPixelsPerUnit = 100;
}  // namespace

void FullScreenSprite::Awake() {
  const float w = static_cast<float>(engine::Platform::ScreenWidth());
  const float h = static_cast<float>(engine::Platform::ScreenHeight());
  if (w <= 0 || h <= 0) return;
  float b = 0, t = 1;
  if (matchSafeArea) {
    const engine::Rect safe = engine::Platform::SafeArea();
    b = safe.y / h;
    t = (safe.y + safe.height) / h;
  }
  engine::Transform& tr = transform();
  const engine::Vec3 s = tr.localScale();
  // 0.5625 is 9:16. On a 1536 by 2048 screen h / w is 1.333, so k is 1.333 and the width still
  // covers the screen.
  if (w / h >= 0.5625f) {
    const float k = 1 / ((h / w) / kDesignAspect);
    tr.SetLocalScale({k * s.x, matchHeight ? k * s.y : s.y, 1});
  } else if (matchHeight) {
    const float k = (h / w) / kDesignAspect * (t - b);
    tr.SetLocalScale({k * s.x, k * s.y, 1});
    const engine::Vec3 p = tr.localPosition();
    // Moves by half the difference between the bottom and top insets; equal insets cancel out.
    tr.SetLocalPosition({0, (b - (1 - t)) * 0.5f * kDesignHeightPixels * k * s.y / kPixelsPerUnit, p.z});
  }
}
