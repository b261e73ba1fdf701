#include "screens/UITipVideoUnavailable.h"

#include "engine/core/Templates.h"
#include "screens/PopupFrame.h"

namespace {

template <class Dialog>
engine::SceneObject* BuildNotice(const char* name, const char* title, const char* text) {
  using namespace screenui;
  auto f = popupui::Frame<Dialog>(name, {600, 460}, title);
  Picture(Rect("Video", f.panel, {0.5f, 0.5f}, {0, 70}, {100, 100}), "Textures/UI/icon_video");
  popupui::Line(f.panel, "Text", -40, 34, text);
  f.dialog->mCloseBtn.emplace_back(
      CaptionButton(Rect("Ok", f.panel, {0.5f, 0}, {0, 80}, {240, 100}), "Textures/UI/btn_green", "OK", 42, [] {}));
  return f.root->gameObject();
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::Templates::Register("Prefabs/UITipVideoUnavailable", [] {
    return BuildNotice<UITipVideoUnavailable>("UITipVideoUnavailable", "No Video", "No video is ready. Try again later.");
  });
  engine::Templates::Register("Prefabs/UITipVideoOpen", [] {
    return BuildNotice<UITipVideoOpen>("UITipVideoOpen", "Video", "Watch a video for a reward.");
  });
  return true;
}();

}  // namespace
