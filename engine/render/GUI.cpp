#include "engine/render/GUI.h"

#include <climits>
#include <map>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct GuiState {
  std::map<GUI::HandlerId, std::function<void()>> handlers;  // in the order they were added
  GUI::HandlerId next = 1;
  Renderer::CallbackId callback = 0;
  DrawList* current = nullptr;  // set only while the handlers run
};

GuiState& State() {
  static GuiState state;
  return state;
}

// After every canvas (order 0) so the labels stand on top.
constexpr int kGuiDrawOrder = 1000000;

void DrawHandlers(DrawList& list) {
  GuiState& s = State();
  s.current = &list;
  // A handler may remove itself or add another; run over a copy of the ids.
  std::vector<GUI::HandlerId> ids;
  for (const auto& [id, fn] : s.handlers) ids.push_back(id);
  for (GUI::HandlerId id : ids) {
    auto it = s.handlers.find(id);
    if (it == s.handlers.end()) continue;
    std::function<void()> fn = it->second;
    fn();
  }
  s.current = nullptr;
}

}  // namespace

GUI::HandlerId GUI::AddHandler(std::function<void()> handler) {
  GuiState& s = State();
  if (s.callback == 0) s.callback = Renderer::AddDrawCallback(DrawHandlers, kGuiDrawOrder);
  const HandlerId id = s.next++;
  s.handlers.emplace(id, std::move(handler));
  return id;
}

void GUI::RemoveHandler(HandlerId id) { State().handlers.erase(id); }

void GUI::Label(const Rect& rect, std::string text, const GUIStyle& style) {
  GuiState& s = State();
  if (!s.current) return;
  DrawState state;
  state.pass = RenderPass::Overlay;
  state.space = DrawSpace::Screen;
  state.order = INT_MAX;
  TextDraw t;
  t.text = std::move(text);
  t.fontSize = style.fontSize;
  t.color = style.textColor;
  t.alignment = TextAnchor::UpperLeft;
  t.size = {rect.width, rect.height};
  t.pivot = {0, 1};
  t.wrap = true;
  // Screen space has y up from the bottom edge; the rectangle's top edge is rect.y from the top.
  t.transform = Affine2D::Translation({rect.x, static_cast<float>(Renderer::Height()) - rect.y});
  s.current->Text(state, std::move(t));
}

}  // namespace engine
