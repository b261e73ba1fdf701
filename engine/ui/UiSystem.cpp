/*
 * Registers the interface with the main loop and the renderer, then walks the canvas trees when
 * they call back. Canvases are updated ahead of pointer routing, ahead of both layout passes and
 * ahead of drawing, so that each of these works on current canvas state. Drawing and
 * ForEachGraphic use one order: canvases as Canvas::DrawOrder gives them, and within a tree a
 * parent's graphics before those of its children.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace detail {
namespace {

template <class Fn>
void VisitGraphics(Transform& t, Fn& fn) {
  SceneObject* o = t.gameObject();
  if (!o->activeSelf()) return;
  for (int i = 0; i < o->componentCount(); ++i)
    if (auto* g = dynamic_cast<Graphic*>(o->GetComponentAt(i)); g && g->enabled()) fn(g);
  // By index: walking must not allocate, and nothing here changes the tree.
  for (int i = 0; i < t.childCount(); ++i) VisitGraphics(*t.GetChild(i), fn);
}

// Gives the smallest axis-aligned box around the four world corners, so a rotated rectangle yields
// a larger box: a unit square turned by 45 degrees gets sides of about 1.41.
Rect WorldBounds(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawTree(Transform& t, UiPainter& painter) {
  SceneObject* o = t.gameObject();
  if (!o->activeSelf()) return;
  auto* mask = o->GetComponent<Mask>();
  // A disabled mask counts as absent: it neither hides the object's graphic nor clips the
  // children.
  if (mask && !mask->enabled()) mask = nullptr;
  auto* rectMask = o->GetComponent<RectMask2D>();
  if (rectMask && !rectMask->enabled()) rectMask = nullptr;
  auto* rt = dynamic_cast<RectTransform*>(&t);
  bool hideOwnGraphic = mask && !mask->showMaskGraphic();
  for (int i = 0; i < o->componentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(o->GetComponentAt(i));
    if (!g || !g->enabled() || hideOwnGraphic) continue;
    g->OnDraw(painter);
  }
  // The clip starts after the object's own graphics, so it cuts only the children. Without a
  // RectTransform there are no corners to clip to. The same flag guards the pop, which keeps
  // pushes and pops paired.
  bool clip = (mask || rectMask) && rt;
  if (clip) painter.list().PushClip(DrawSpace::World, WorldBounds(*rt));
  for (int i = 0; i < t.childCount(); ++i) DrawTree(*t.GetChild(i), painter);
  if (clip) painter.list().PopClip();
}

void DrawCanvases(DrawList& list) {
  Canvas::UpdateAll();
  for (Canvas* canvas : Canvas::DrawOrder()) {
    DrawState state;
    state.pass = RenderPass::Overlay;
    state.space = DrawSpace::World;
    state.order = canvas->sortingOrder();
    UiPainter painter(list, state);
    DrawTree(canvas->transform(), painter);
  }
}

void LayoutPass() {
  Canvas::UpdateAll();
  LayoutRebuilder::RebuildAll();
}

}  // namespace

void EnsureUiHooks() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // Canvases follow the screen and camera before the pointer is routed through them.
  MainLoop::AddHook(LoopPhase::BeginFrame, [] { Canvas::UpdateAll(); }, -600);
  EventSystem::Install();
  // After tweens (which run at the default order), and again after LateUpdate.
  MainLoop::AddHook(LoopPhase::AfterUpdate, [] { LayoutPass(); }, 1000);
  MainLoop::AddHook(LoopPhase::AfterLateUpdate, [] { LayoutPass(); }, 1000);
  Renderer::AddDrawCallback([](DrawList& list) { DrawCanvases(list); }, 0);
  MainLoop::AddHook(LoopPhase::WorldReset, [] { EventSystem::Reset(); });
}

void ForEachGraphic(const std::function<void(Graphic*)>& fn) {
  for (Canvas* canvas : Canvas::DrawOrder()) VisitGraphics(canvas->transform(), fn);
}

}  // namespace detail
}  // namespace engine
