#pragma once
// The bolt a lightning brick draws to each brick it links. Drawn only at the start of a 0.8 s
// cycle (a strike within the cycle waits for the next one) and hidden at the cycle's end.
//   bolt = EffectLightning::Create(&lightning->transform(), target->GetCenterWorldPosition());
//   bolt->Play();  ...  bolt->Change(newTarget);  bolt->Close();  bolt->Delete();
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

class EffectLightning : public engine::Component {
  ENGINE_TYPE_NAME("EffectLightning")
 public:
  static constexpr float kCycleSeconds = 0.8f;

  float detail = 1;
  float displacement = 15;
  engine::Transform* EndTransform = nullptr;
  engine::Transform* StartTransform = nullptr;
  bool isTest = false;
  engine::Vec3 endPostion{};
  engine::Vec3 startPosition{};
  float yOffset = 0;
  engine::LineRenderer* lineRender = nullptr;
  std::vector<engine::Vec3> linePosList;
  float timeCounting = 0;
  bool isHited = false;

  static EffectLightning* Create(engine::Transform* parent, engine::Vec3 to);
  void Play();
  void Change(engine::Vec3 to);
  void Close();
  void Delete();

  void Awake() override;
  void Update() override;

 private:
  void Draw();
  void CollectLinPos(engine::Vec3 start, engine::Vec3 end, float d);
};
