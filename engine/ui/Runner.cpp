/*
 * Ties a run of the game to scripted input and to the files written at exit. Install stores the
 * file names in one shared State, hands ScriptedInput its handlers and adds the shutdown hook;
 * that hook calls AtExit, which writes the files once and notes failures for ExitCode. Scripted
 * button presses go through ClickButton, which finds the object with FindPath and sends it pointer
 * events directly.
 */
#include "engine/ui/Runner.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct State {
  MainLoop::HookId shutdownHook = 0;
  bool atExitDone = false;
  bool exitFailed = false;
  std::string dumpFile;
  std::string screenshotFile;
};

State& S() {
  static State s;
  return s;
}

// Empty parts are dropped, so "/Canvas//UIHome/" gives Canvas and UIHome, and a path of slashes
// alone gives no parts.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The caller has already matched t; index is the next name to look for. Siblings may share a name,
// so each matching branch is followed instead of stopping at the first.
void Collect(Transform* t, const std::vector<std::string>& parts, size_t index, std::vector<SceneObject*>& out) {
  if (index == parts.size()) {
    out.push_back(t->gameObject());
    return;
  }
  for (Transform* child : t->Children())
    if (child->gameObject()->name() == parts[index]) Collect(child, parts, index + 1, out);
}

bool ShotNow(const std::string& file) {
  // A run that never set up the renderer gets one here, just for this picture.
  if (!Renderer::IsInitialized() && !Renderer::Init(true)) return false;
  return Renderer::SaveScreenshotNow(file);
}

}  // namespace

bool RunnerHooks::Install(const AppConfig& config) {
  State& s = S();
  Input::Install(!config.headless);
  detail::EnsureUiHooks();
  ScriptedInput::SetButtonHandler([](const std::string& path, std::string& error) { return ClickButton(path, error); });
  // Scripts give the screenshot's pixels (top-left origin, y down); the pointer counts y up.
  ScriptedInput::SetPointerMapping([](Vec2 p) { return Vec2{p.x, static_cast<float>(Camera::main().pixelHeight()) - p.y}; });
  ScriptedInput::SetScreenshotHandler([](const std::string& file) {
    if (!Renderer::IsInitialized()) Renderer::Init(true);
    Renderer::RequestScreenshot(file);
  });
  s.dumpFile = config.dumpStateFile;
  s.screenshotFile = config.screenshotFile;
  s.atExitDone = false;
  if (!s.shutdownHook)
    // Before anything else shuts down, while the last frame's objects still exist.
    s.shutdownHook = MainLoop::AddHook(LoopPhase::Shutdown, [] { RunnerHooks::AtExit(); }, -1000);
  // Comes last, when the handlers and the exit hook are in place. A false return therefore leaves
  // them installed.
  if (!config.scriptFile.empty() && !ScriptedInput::Install(config.scriptFile)) return false;
  return true;
}

void RunnerHooks::AtExit() {
  State& s = S();
  if (s.atExitDone) return;
  // Set before the work starts, so a direct call followed by the shutdown hook writes the files
  // once.
  s.atExitDone = true;
  ScriptedInput::CheckAllRan();
  // The two files are independent: a failed dump marks the exit as failed but the screenshot is
  // still attempted.
  if (!s.dumpFile.empty() && !StateDump::WriteFile(s.dumpFile)) s.exitFailed = true;
  if (!s.screenshotFile.empty() && !ShotNow(s.screenshotFile)) s.exitFailed = true;
}

int RunnerHooks::ExitCode() { return (ScriptedInput::ExitCode() != 0 || S().exitFailed) ? 1 : 0; }

// Matches are tried in root order, then depth first. An inactive object therefore does not hide an
// active one of the same path found later, and an empty path gives null with hidden false.
SceneObject* RunnerHooks::FindPath(const std::string& path, bool* hidden) {
  if (hidden) *hidden = false;
  std::vector<std::string> parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  std::vector<SceneObject*> found;
  for (Transform* root : detail::RootTransforms())
    if (root->gameObject()->name() == parts[0]) Collect(root, parts, 1, found);
  for (SceneObject* o : found)
    if (o->activeInHierarchy()) return o;
  if (hidden) *hidden = !found.empty();
  return nullptr;
}

bool RunnerHooks::ClickButton(const std::string& path, std::string& error) {
  bool hidden = false;
  SceneObject* o = FindPath(path, &hidden);
  if (!o) {
    error = hidden ? "the object is hidden (inactive in the hierarchy)" : "no object at that path";
    return false;
  }
  auto* selectable = o->GetComponent<Selectable>();
  // Being a Selectable is not enough; the same component must also handle clicks.
  if (!selectable || !dynamic_cast<IPointerClickHandler*>(selectable)) {
    error = "the object has no button";
    return false;
  }
  if (!selectable->IsInteractable()) {
    error = selectable->enabled() ? "the button is not interactable" : "the button is disabled";
    return false;
  }
  PointerEventData ev;
  // The press is reported at the rectangle's centre, wherever its pivot is. An object without a
  // RectTransform keeps the event's default position.
  if (auto* rt = dynamic_cast<RectTransform*>(&o->transform())) {
    Rect r = rt->rect();
    ev.position = ev.pressPosition = RectTransformUtility::WorldToScreenPoint(rt->TransformPoint(Vec3(r.center())));
  }
  ev.eligibleForClick = true;
  ev.pointerPress = o;
  ev.rawPointerPress = o;
  ev.pointerCurrentRaycast.gameObject = o;
  ev.pointerPressRaycast = ev.pointerCurrentRaycast;
  ev.clickCount = 1;
  // A handler may destroy the object, so target is tested before each of the two later events.
  Ref<SceneObject> target(o);
  ExecuteEvents::Execute<IPointerDownHandler>(o, [&](IPointerDownHandler* h) { h->OnPointerDown(ev); });
  if (target) ExecuteEvents::Execute<IPointerUpHandler>(o, [&](IPointerUpHandler* h) { h->OnPointerUp(ev); });
  if (target) ExecuteEvents::Execute<IPointerClickHandler>(o, [&](IPointerClickHandler* h) { h->OnPointerClick(ev); });
  return true;
}

void RunnerHooks::Reset() {
  State& s = S();
  // The hook's id lives in the state, so it must be used before the state is replaced.
  if (s.shutdownHook) MainLoop::RemoveHook(s.shutdownHook);
  ScriptedInput::SetPointerMapping(nullptr);
  s = State{};
}

}  // namespace engine
