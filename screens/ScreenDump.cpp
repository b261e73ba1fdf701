// The "screen" section of the state dump: the open full-screen views and pop-ups in drawing
// order, bottom to top, by class name, and the view on top.
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/QovFloatDialog.h"
#include "framework/ui/QovView.h"
#include "framework/ui/UIFloatDialog.h"
#include "screens/UIControl.h"
#include "screens/UILoadingScene.h"

nlohmann::ordered_json UIControl::DumpScreen() const {
  nlohmann::ordered_json views = nlohmann::ordered_json::array();
  nlohmann::ordered_json popups = nlohmann::ordered_json::array();
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    engine::SceneObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    // The loading view is no navigable view, yet it is the screen while the game loads.
    if (o->GetComponent<UILoadingScene>()) views.push_back(std::string(UILoadingScene::StaticTypeName()));
    for (QovView* view : o->GetComponents<QovView>()) {
      const bool popup = dynamic_cast<UIFloatDialog*>(view) || dynamic_cast<QovFloatDialog*>(view);
      (popup ? popups : views).push_back(std::string(view->TypeName()));
    }
    for (engine::Transform* child : t->Children()) walk(child);
  };
  for (engine::Canvas* c : engine::Canvas::DrawOrder())
    if (c->isRootCanvas()) walk(&c->transform());
  nlohmann::ordered_json j;
  j["views"] = std::move(views);
  CurrentTopDialog* record = CurrentTopDialog::Instance();
  QovView* top = record ? record->mCurrentTopDialog.Get() : nullptr;
  j["top"] = top && top->gameObject()->activeInHierarchy() ? nlohmann::ordered_json(std::string(top->TypeName()))
                                                            : nlohmann::ordered_json();
  j["popups"] = std::move(popups);
  return j;
}
