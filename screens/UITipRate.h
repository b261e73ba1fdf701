#pragma once
// The rating prompt: five star switches. A star rates the game; leaving by its own close button or
// the back key declines. Each way out reports exactly once.
//   UIControl::gUIControl->ShowRate();
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/UIFloatDialog.h"

class UITipRate : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipRate")
 public:
  static constexpr int kStars = 5;

  std::vector<engine::Ref<engine::Toggle>> mStars;
  bool init = false;

  void BeforeShow() override;
  void BackKey() override;
  void DoClose() override;

  void StarOne(bool ison);
  void StarTow(bool ison);
  void StarThree(bool ison);
  void StarFour(bool ison);
  void StarFive(bool ison);
  void StarMark(int num);
  void IgnoreRate();
  void Init();
  void Star();
};
