/*
 * Turns the frame's pointer input into handler calls on scene objects. Process walks the events,
 * while Down, Move and Up share one gesture record in a function-local static; the pressed flag
 * makes sure Down has filled it before the other two use it. Each of the three raycasts afresh,
 * and targets come from climbing the parent chain until a component implements the wanted handler.
 * Wheel steps use an event of their own and leave the gesture alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct State {
  bool installed = false;
  MainLoop::HookId hook = 0;
  int dragThreshold = 10;
  bool pressed = false;
  PointerEventData pointer;
};

State& S() {
  static State s;
  return s;
}

// Inside every mask above the graphic (its own object's mask does not clip itself).
bool InsideMasks(const Graphic* g, Vec2 screen) {
  for (Transform* t = g->transform().parent(); t; t = t->parent()) {
    SceneObject* o = t->gameObject();
    bool masks = false;
    if (auto* m = o->GetComponent<Mask>(); m && m->enabled()) masks = true;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) masks = true;
    if (masks && !RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<RectTransform*>(t), screen))
      return false;
  }
  return true;
}

// Hits are appended in the order ForEachGraphic visits them. Raycast takes the last one as
// top-most and RaycastAll reverses the list, so both rely on that order running from back to
// front.
void Collect(Vec2 screen, std::vector<RaycastResult>& hits) {
  detail::ForEachGraphic([&](Graphic* g) {
    if (!g->raycastTarget() || !g->Raycast(screen) || !InsideMasks(g, screen)) return;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.screenPosition = screen;
    Vec3 w;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), screen, w)) r.worldPosition = w;
    hits.push_back(r);
  });
}

void Down(Vec2 p) {
  State& s = S();
  s.pressed = true;
  PointerEventData& ev = s.pointer;
  // Clears what the last gesture left behind, such as a drag threshold switched off by its
  // handler.
  ev = PointerEventData{};
  ev.position = ev.pressPosition = p;
  ev.eligibleForClick = true;
  ev.pointerCurrentRaycast = ev.pointerPressRaycast = EventSystem::Raycast(p);
  SceneObject* hit = ev.pointerCurrentRaycast.gameObject.Get();
  ev.pointerEnter = hit;
  ev.rawPointerPress = hit;

  SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler* h) { h->OnPointerDown(ev); });
  // With no down handler the press falls to the nearest click handler, so an object that handles
  // clicks alone can still match in Up.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  ev.pointerPress = press;
  ev.clickTime = Time::unscaledTime();

  // The drag target is settled at the press and stays the same when the pointer leaves it. The
  // potential-drag call comes now so that a handler can clear useDragThreshold before the first
  // Move.
  SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  ev.pointerDrag = drag;
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(ev); });
}

void Move(Vec2 p) {
  State& s = S();
  PointerEventData& ev = s.pointer;
  // Must come before position is overwritten, or the delta would be zero.
  ev.delta = p - ev.position;
  ev.position = p;
  ev.pointerCurrentRaycast = EventSystem::Raycast(p);
  ev.pointerEnter = ev.pointerCurrentRaycast.gameObject;
  SceneObject* drag = ev.pointerDrag.Get();
  if (!drag) return;
  if (!ev.dragging) {
    float threshold = static_cast<float>(s.dragThreshold);
    // Squared lengths avoid a root. With a threshold of 10, a travel of (6, 7) gives 85 < 100 and
    // waits; (6, 8) gives 100 and starts the drag.
    if (ev.useDragThreshold && (p - ev.pressPosition).SqrLength() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(ev); });
    ev.dragging = true;
    ev.eligibleForClick = false;
    // A drag takes the gesture over: a press on another object is let go.
    SceneObject* press = ev.pointerPress.Get();
    // When press and drag are the same object it keeps the press and gets its pointer-up in Up,
    // but no click, as eligibleForClick is now false.
    if (press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(ev); });
      ev.pointerPress = nullptr;
      ev.rawPointerPress = nullptr;
    }
  }
  // Read again because the handlers called above may have changed pointerDrag.
  if (SceneObject* d = ev.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler* h) { h->OnDrag(ev); });
}

void Up(Vec2 p) {
  State& s = S();
  PointerEventData& ev = s.pointer;
  // A release at a new position first counts as a move, so the last stretch can still start a drag
  // or reach OnDrag.
  if (p != ev.position) Move(p);
  ev.delta = {};
  ev.pointerCurrentRaycast = EventSystem::Raycast(p);
  SceneObject* press = ev.pointerPress.Get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(ev); });
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(ev.pointerCurrentRaycast.gameObject.Get());
  // OnPointerUp received the event by reference and may have changed pointerPress, so the click
  // test uses the current value.
  press = ev.pointerPress.Get();
  if (press && press == clickHandler && ev.eligibleForClick) {
    ev.clickCount = 1;
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(ev); });
  }
  if (ev.dragging) {
    if (SceneObject* d = ev.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(ev); });
  }
  // Cleared only after OnEndDrag, so that handler still sees dragging and pointerDrag set.
  ev.dragging = false;
  ev.pointerPress = nullptr;
  ev.rawPointerPress = nullptr;
  ev.pointerDrag = nullptr;
  s.pressed = false;
}

void Scroll(Vec2 delta) {
  // A separate event keeps a wheel turn during a drag from overwriting the gesture's position and
  // delta.
  PointerEventData ev;
  ev.position = Input::mousePosition().xy();
  ev.delta = delta;
  ev.pointerCurrentRaycast = EventSystem::Raycast(ev.position);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(ev.pointerCurrentRaycast.gameObject.Get(),
                                                  [&](IScrollHandler* h) { h->OnScroll(ev); });
}

}  // namespace

void EventSystem::Install() {
  State& s = S();
  // Repeated calls return here, so several canvases can install without adding a second hook.
  if (s.installed) return;
  s.installed = true;
  if (!Input::Installed()) Input::Install(false);
  // After input and scripted input have filled this frame's pointer events.
  s.hook = MainLoop::AddHook(LoopPhase::BeginFrame, [] { EventSystem::Process(); }, -500);
}

void EventSystem::Uninstall() {
  State& s = S();
  if (!s.installed) return;
  MainLoop::RemoveHook(s.hook);
  s.installed = false;
}

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Negative values become 0, and then the first move starts a drag because no squared length is
// below 0.
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = std::max(0, pixels); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> hits;
  Collect(screen, hits);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

RaycastResult EventSystem::Raycast(Vec2 screen) {
  std::vector<RaycastResult> hits;
  Collect(screen, hits);
  // No hit gives an empty result, for which isValid() is false.
  return hits.empty() ? RaycastResult{} : hits.back();
}

bool EventSystem::IsPointerOverGameObject() { return Raycast(Input::mousePosition().xy()).isValid(); }

// Points into the shared record, whose contents change with the next event, so callers should read
// it rather than keep it.
const PointerEventData* EventSystem::CurrentPointer() { return S().pressed ? &S().pointer : nullptr; }

void EventSystem::Process() {
  State& s = S();
  // Copied: a handler may inject input or start a nested frame in tests.
  auto events = Input::PointerEvents();
  for (const auto& e : events) {
    switch (e.type) {
      case PointerInputEvent::Type::Down:
        // A second Down during a gesture is ignored, and moves or ups without a press are dropped.
        if (!s.pressed) Down(e.position);
        break;
      case PointerInputEvent::Type::Move:
        if (s.pressed) Move(e.position);
        break;
      case PointerInputEvent::Type::Up:
        if (s.pressed) Up(e.position);
        break;
    }
  }
  Vec2 wheel = Input::mouseScrollDelta();
  if (wheel.x != 0 || wheel.y != 0) Scroll(wheel);
}

// Drops the gesture silently: no pointer-up or end-drag is sent. The hook and drag threshold stay.
void EventSystem::Reset() {
  State& s = S();
  s.pressed = false;
  s.pointer = PointerEventData{};
}

}  // namespace engine
