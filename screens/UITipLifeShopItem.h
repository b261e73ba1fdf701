#pragma once
// One offer row of the lives shop: lives for a video or for a diamond price.
//   row->SetData(false, 10, 100, onBuy);   // 10 lives for 100 diamonds
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

class UITipLifeShopItem : public engine::Component {
  ENGINE_TYPE_NAME("UITipLifeShopItem")
 public:
  engine::Ref<engine::SceneObject> mCost;
  engine::Ref<engine::SceneObject> mVideo;
  engine::Ref<engine::Text> textCost;
  engine::Ref<engine::Text> textReward;
  int32_t mPrice = 0;
  int32_t mReward = 0;
  std::function<void(int, int)> clickCallback;

  static UITipLifeShopItem* Create(engine::Transform* parent);
  void SetData(bool isvideo, int reward, int cost, std::function<void(int, int)> clickcb);
  void BtnBuy();
};
