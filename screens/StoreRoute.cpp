/*
 * Looks up the store, the in-game screen and the level map through the published UIControl on each
 * call, so no view pointer is kept here and an absent controller simply gives null.
 */
#include "screens/StoreRoute.h"

#include <string>

#include "engine/core/Log.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UIStore.h"

namespace StoreRoute {

QovView* StoreView(const char* who) {
  UIControl* control = UIControl::gUIControl;
  auto* store = control ? dynamic_cast<UIStore*>(control->uiStore.Get()) : nullptr;
  if (!store) engine::Log::Write(std::string(who) + ": the store is not in the game yet");
  return store;
}

// Without a store the callback is dropped, neither run nor logged, so ask StoreView first when the
// way back depends on it.
void SetCloseCallback(Callback<> cb) {
  UIControl* control = UIControl::gUIControl;
  // The store runs it with its own top-up offer after it.
  if (auto* store = control ? dynamic_cast<UIStore*>(control->uiStore.Get()) : nullptr)
    store->SetCloseCallback(std::move(cb));
}

QovView* ShowingGameLevel() {
  UIControl* control = UIControl::gUIControl;
  UIGameLevel* game = control ? control->uiGameLevel : nullptr;
  return game && game->IsShow() ? game : nullptr;
}

QovView* ShowingLevelMap() {
  UIControl* control = UIControl::gUIControl;
  UILevel* map = control ? control->GetLevelView() : nullptr;
  return map && map->IsShow() ? map : nullptr;
}

}  // namespace StoreRoute
