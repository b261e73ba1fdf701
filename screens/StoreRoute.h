#pragma once
// The way the small pop-ups send the player to the store for diamonds and come back. The store
// view comes with its own screen: while it is not in the game the route is refused with a log line
// and the pop-up stays as it was, so the player is never left without a way back.
//   if (StoreRoute::StoreView()) { hide; map->ShowStore(false); StoreRoute::SetCloseCallback(showAgain); }
#include "framework/core/Callback.h"

class QovView;

namespace StoreRoute {

// The store view when it is in the game, else null (logged for `who`).
QovView* StoreView(const char* who);
// Run once by the store view when it next closes.
void SetCloseCallback(Callback<> cb);
// The in-game screen and the level map when they are showing, else null.
QovView* ShowingGameLevel();
QovView* ShowingLevelMap();

}  // namespace StoreRoute
