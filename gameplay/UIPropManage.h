#pragma once
// One slot of the in-game prop bar: use from the stock (or free at its unlock level), buy one
// use with diamonds, the lock before its unlock level, and the cover that makes it unusable
// during a shot or after a use that is not repeatable.
//   slot->UpdateState(stock, 10, level, 0, true, true);  ...  slot->Exchange(stockLeft);
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
class TweenComponent;
}

class UIPropManage : public engine::Component {
  ENGINE_TYPE_NAME("UIPropManage")
 public:
  static constexpr const char* kFreeLabel = "<color=#FFD557>Free</color>";
  static constexpr const char* kFreeLabelAfterUse = "<color=#FBE8AEFF>Free</color>";

  int32_t propIndex = 0;
  engine::Ref<engine::SceneObject> mExchangeObject;
  engine::Text* mExchangeText = nullptr;
  engine::Ref<engine::SceneObject> mBuyObject;
  engine::TweenComponent* mBuyTipAnimation = nullptr;
  engine::Ref<engine::SceneObject> mForbidObject;
  engine::Ref<engine::SceneObject> mForbidOpen;
  engine::TweenComponent* mForbidTipAnimation = nullptr;
  engine::Ref<engine::SceneObject> mForbidTip;  // the tip's object, shown with its animation
  engine::Ref<engine::SceneObject> mBuyTip;     // the buy mark's object
  bool isForFree = false;
  bool canUseManyTimes = false;

  void UpdateState(int exchangeChanceAfter, int openlevel, int currentlevelid, int colorful, bool canusemanytimes,
                   bool needguide);
  void Exchange(int exchangeChanceAfter);
  void Buy();
  void FreeUse();
  void ForbidTip();
  void SetForbidVisual(bool isShow);

  // The use button's label as written; rich colour tags are drawn as the text's colour.
  const std::string& Label() const { return label_; }
  void SetLabel(const std::string& label);
  bool IsLocked() const;
  bool IsCovered() const;

 private:
  std::string label_;
};
