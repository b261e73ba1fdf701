#pragma once
// The lightning brick (cell code 29): every hit it takes also strikes up to four bricks picked
// at random, linked to it by bolts until the next floor step. A link whose brick is gone is
// refilled in its own slot at a later hit; the links never grow past their first filling.
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/NewBrickParent.h"
#include "pieces/EffectLightning.h"

class NewBrickLightning : public NewBrickParent {
  ENGINE_TYPE_NAME("NewBrickLightning")
 public:
  static constexpr int kLinks = 4;

  std::vector<engine::Ref<NewBrickParent>> hitBricks;
  // One slot per entry of hitBricks (empty until that link's bolt is made).
  std::vector<engine::Ref<EffectLightning>> effectLigthings;

  static NewBrickLightning* Create();
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void UpdateStateFloor(const NewCell& destination) override;
  void PlayHitEffect() override;

 private:
  static bool Alive(const engine::Ref<NewBrickParent>& link) { return link && !link->IsDead(); }
};
