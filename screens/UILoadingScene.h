#pragma once
// The loading view: a percentage that climbs by one each fixed step towards the controller's
// loading progress, never ahead of it, and runs the completion once it has shown "100%".
//   view->mLoadingCompleteCallback = [] { ... };  view->Loading();
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"

class UILoadingScene : public engine::Component {
  ENGINE_TYPE_NAME("UILoadingScene")
 public:
  static constexpr float kBarWidth = 520.0f;

  engine::Ref<engine::Text> uiLoadingProgress;
  engine::Ref<engine::SceneObject> uiDebugVersionText;
  // The bar under the percentage; its width follows the percentage shown.
  engine::Ref<engine::RectTransform> uiProgressFill;
  int32_t mProgress = 0;
  Callback<> mLoadingCompleteCallback;

  void Loading();
  void ShowTestInfo();
  engine::Sequence RunProgress();

 private:
  void ShowProgress();
};
