/*
 * Fits root canvases to the screen and the camera, and lists them in drawing order. Canvases sit
 * in a shared list while enabled; UpdateAll() takes the active roots from it through DrawOrder()
 * and lays each one out. UpdateLayout() asks an enabled CanvasScaler on the same object for the
 * scale, and the scaler's setters call Refresh() so that a change shows at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Holds plain pointers it does not own, so a canvas must leave the list before it is destroyed.
std::vector<Canvas*>& Registered() {
  static std::vector<Canvas*> list;
  return list;
}

uint64_t& Serial() {
  static uint64_t s = 0;
  return s;
}

}  // namespace

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// Only enabled canvases above count, so disabling the outer Canvas component turns a nested one
// into a root.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Keeps climbing after a match, so the topmost enabled canvas wins; with none above, the result is
// this canvas.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  InterfaceView view = InterfaceView::Current();
  // Both sizes are needed above zero, since the height is a divisor below.
  if (view.screen.x <= 0 || view.screen.y <= 0) return;
  float s = 1;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) s = scaler->ScaleFor(view.screen);
  // Written as a negated comparison so that NaN is caught along with zero and negative scales.
  if (!(s > 0) || !std::isfinite(s)) s = 1;
  scaleFactor_ = s;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(view.screen / s);
  // Interface units to world units: the camera's height over the screen's, times the scale.
  float k = view.worldHeight / view.screen.y * s;
  // On a 1440x2560 screen with scale 2 and a view 10 units high, the size is 720x1280 and k is 10
  // / 2560 * 2 = 1/128, so 1280 units span the 10 world units exactly.
  Vec3 scale{k, k, 1};
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
  Vec3 pos = rt->position();
  if (pos.x != view.cameraCenter.x || pos.y != view.cameraCenter.y)
    rt->SetPosition({view.cameraCenter.x, view.cameraCenter.y, pos.z});
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registered())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The serial settles equal sorting orders. List order would not do, because disabling and
  // enabling a canvas again moves it to the end.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->serial_ < b->serial_;
  });
  return out;
}

void Canvas::UpdateAll() {
  for (Canvas* c : DrawOrder()) c->UpdateLayout();
}

void Canvas::Awake() {
  serial_ = ++Serial();
  if (!rectTransform()) Log::Warning("Canvas on " + name() + " has no RectTransform; it cannot lay out its children");
  detail::EnsureUiHooks();
}

void Canvas::OnEnable() {
  auto& r = Registered();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  UpdateLayout();
}

void Canvas::OnDisable() {
  auto& r = Registered();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Running the removal a second time is harmless: it finds nothing to erase.
void Canvas::OnDestroy() { OnDisable(); }

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
  scaleMode_ = m;
  Refresh();
}
void CanvasScaler::SetReferenceResolution(Vec2 r) {
  reference_ = r;
  Refresh();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
  matchMode_ = m;
  Refresh();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
  match_ = Clamp01(m);
  Refresh();
}
void CanvasScaler::SetScaleFactor(float s) {
  // Zero, negative and NaN factors fall back to 1, as the layout divides by the scale.
  constantScale_ = s > 0 ? s : 1;
  Refresh();
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float sx = screen.x / reference_.x, sy = screen.y / reference_.y;
  // For a 720x1280 reference and a 1440x1280 screen, sx is 2 and sy is 1: Expand gives 1, Shrink
  // gives 2, and a match of 0.5 gives 2 to the power 0.5, about 1.41.
  switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default:
      // Blending on a log scale keeps equal steps of the slider equal steps of zoom.
      return std::exp2(Lerp(std::log2(sx), std::log2(sy), match_));
  }
}

void CanvasScaler::OnEnable() { Refresh(); }
void CanvasScaler::OnDisable() { Refresh(); }

void CanvasScaler::Refresh() {
  if (auto* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->UpdateLayout();
}

}  // namespace engine
