#pragma once
// Pointer events for the interface. The one pointer (mouse or finger, from engine/input) is
// routed to the top-most raycast target under it: canvases by drawing order, then within a canvas
// the graphic drawn last. From the object hit, each event goes to the nearest object up the parent
// chain that handles it, and there to every enabled component that implements the handler.
//
//   down   -> IPointerDownHandler (the pressed object; a click handler when nothing takes the down)
//   move   -> past the drag threshold, IBeginDragHandler then IDragHandler on the drag handler;
//             starting a drag cancels the press (IPointerUpHandler on a different pressed object)
//   up     -> IPointerUpHandler on the pressed object; IPointerClickHandler when the pointer is
//             released over the same click handler and no drag started; IEndDragHandler
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Graphic;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  Vec2 position;       // screen pixels, lower-left origin
  Vec2 delta;          // since the last event
  Vec2 pressPosition;  // where the pointer went down
  InputButton button = InputButton::Left;
  int clickCount = 0;
  double clickTime = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // a handler of the potential drag may turn it off
  Ref<SceneObject> pointerEnter;     // what the pointer is over now
  Ref<SceneObject> pointerPress;     // the object that took the press
  Ref<SceneObject> rawPointerPress;  // the object hit at the press
  Ref<SceneObject> pointerDrag;      // the object that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  // eventData.delta holds the wheel steps.
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Sending one event to components.
class ExecuteEvents {
 public:
  // Calls fn on every enabled component of `target` (active in the hierarchy) that implements H;
  // true when there was one.
  template <class H, class Fn>
  static bool Execute(SceneObject* target, Fn&& fn) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> found;
    for (int i = 0; i < target->componentCount(); ++i) {
      Component* c = target->GetComponentAt(i);
      if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) found.emplace_back(c);
    }
    for (auto& r : found) {
      Component* c = r.Get();
      if (c && c->isActiveAndEnabled()) fn(dynamic_cast<H*>(c));
    }
    return !found.empty();
  }
  // The nearest object from `start` up the parent chain with an enabled handler H.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
      SceneObject* o = t->gameObject();
      if (!o->activeInHierarchy()) continue;
      for (int i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
      }
    }
    return nullptr;
  }
  // Execute on GetEventHandler(start); returns the object that took it.
  template <class H, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn) {
    SceneObject* o = GetEventHandler<H>(start);
    if (o) Execute<H>(o, std::forward<Fn>(fn));
    return o;
  }
};

class EventSystem {
 public:
  // Hooks the per-frame routing into the main loop (the canvases do this when they wake).
  static void Install();
  static void Uninstall();

  // Pixels the pointer must travel from its press before a drag begins.
  static int pixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);

  // Every raycast target under the screen point, top-most first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screen);
  static RaycastResult Raycast(Vec2 screen);
  // The pointer is over an interface raycast target now.
  static bool IsPointerOverGameObject();
  // The gesture under way (null when the pointer is up).
  static const PointerEventData* CurrentPointer();

  // Routes this frame's pointer events (the hook calls it).
  static void Process();
  // Forgets the gesture under way (tests, world resets).
  static void Reset();
};

}  // namespace engine
