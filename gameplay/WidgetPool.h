#pragma once
// The balls and the three short break effects a level uses by the hundred, kept so that none is
// made or destroyed during a shot. Filled once at start-up; grows when a pool runs dry and keeps
// what it grew.
//   NewBall* ball = WidgetPool::Instance()->PopBall();  ...  WidgetPool::Instance()->RecycleBall(ball);
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

namespace engine {
class SceneObject;
}
class NewBall;

class WidgetPool : public Singleton<WidgetPool> {
  ENGINE_TYPE_NAME("WidgetPool")
 public:
  static constexpr int kBalls = 50;
  static constexpr int kBrickBreakEffects = 10;
  static constexpr int kAddBallBreakEffects = 5;
  static constexpr int kAddCoinBreakEffects = 5;
  // A taken effect goes back this many seconds (game time) later, whatever it is doing.
  static constexpr float kEffectReturnSeconds = 4.0f;
  static constexpr std::string_view kBrickBreakTemplate = "ef_hit_blockbreak";
  static constexpr std::string_view kAddBallBreakTemplate = "ef_hit_addballbreak";
  static constexpr std::string_view kAddCoinBreakTemplate = "ef_hit_addcoinbreak";

  std::vector<engine::Ref<NewBall>> balls;
  std::vector<engine::Ref<engine::SceneObject>> brickBreakEffects;
  std::vector<engine::Ref<engine::SceneObject>> addBallBreakEffects;
  std::vector<engine::Ref<engine::SceneObject>> addCoinBreakEffects;

  void Init();
  NewBall* PopBall();
  void RecycleBall(NewBall* ball);
  engine::SceneObject* PopBrickBreakEffect();
  engine::SceneObject* PopAddBallBreakEffect();
  engine::SceneObject* PopAddCoinBreakEffect();
  void InactiveAllObj();

 private:
  engine::SceneObject* PopEffect(std::vector<engine::Ref<engine::SceneObject>>& list, std::string_view path);
  engine::SceneObject* MakeEffect(std::string_view path);
  engine::Sequence ReturnLater(engine::Ref<engine::SceneObject> effect,
                               std::vector<engine::Ref<engine::SceneObject>>* list);
};
