#pragma once
// Internal to engine/ui: the per-frame passes of the interface and the walk over its graphics.
#include <functional>

namespace engine {

class Graphic;

namespace detail {

// Hooks the interface into the main loop once: canvas fitting and pointer routing at the start
// of the frame, layout after the update, drawing in the render phase.
void EnsureUiHooks();

// Every enabled graphic on an active object under the root canvases, in drawing order.
void ForEachGraphic(const std::function<void(Graphic*)>& fn);

}  // namespace detail
}  // namespace engine
