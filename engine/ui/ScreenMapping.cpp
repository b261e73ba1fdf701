// The interface sits in the world camera's view: screen points and interface rectangles meet
// through the main camera.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

InterfaceView InterfaceView::Current() {
  const Camera& cam = Camera::main();
  InterfaceView v;
  v.screen = {static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight())};
  Vec3 p = cam.position();
  v.cameraCenter = {p.x, p.y};
  v.worldHeight = 2 * cam.orthographicSize();
  return v;
}

Vec2 RectTransformUtility::WorldToScreenPoint(Vec3 world) { return Camera::main().WorldToScreenPoint(world).xy(); }

Vec3 RectTransformUtility::ScreenToWorldPoint(Vec2 screen) {
  const Camera& cam = Camera::main();
  // On the z = 0 plane, where the canvases are.
  return cam.ScreenToWorldPoint({screen.x, screen.y, -cam.position().z});
}

}  // namespace engine
