#pragma once
// The how-to-play pages: tabs over scrollable pages. Its opener shows the second tab (the props).
//   UIControl::gUIControl->ShowGuide();
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIFloatDialog.h"

class UITipGuide : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipGuide")
 public:
  static constexpr int kOpeningTab = 1;

  std::vector<engine::Ref<engine::SceneObject>> mTabs;
  std::vector<engine::Ref<engine::ScrollRect>> mScrollRects;

  void Awake() override;
  void AfterShow() override;
  void OnClickTab(int index);
  // The page shown, -1 when none.
  int ShownTab() const;
};
