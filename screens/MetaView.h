#pragma once
// What the store, skin and quest views share: they are made once and only hidden, opened as the
// caller's child view; closing one shows its own child (the store it opened) with animation, or
// brings its caller back without animation. Also the few calls their buttons make.
//   view->ShowStoreChild();   // the store on its diamonds page over this view
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIDialog.h"

class PlinkoraAnalysis;
class UIControl;

class MetaView : public UIDialog {
  ENGINE_TYPE_NAME("MetaView")
 public:
  void DoAfterClose() override;
  // The store opens on its diamonds page as this view's child and this view hides.
  void ShowStoreChild();
};

namespace metaview {

UIControl* Control();
PlinkoraAnalysis* Analysis();
int Coins();
void SetCoinsText(engine::Text* text);
void PlayBuy();
// A rewarded video through the ad facade; `watched` is told once. Without a ready video the
// no-video notice opens and false is returned.
bool WatchVideo(Callback<bool> watched);

}  // namespace metaview
