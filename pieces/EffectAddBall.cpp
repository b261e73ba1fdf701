/*
 * Registers the added-ball effect's template, built from the Spark texture with a time of half a
 * second, and creates copies under a parent. The timing and callback come from TimedEffect.
 */
#include "pieces/EffectAddBall.h"

#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectAddBall";
constexpr float kSeconds = 0.5;

engine::SceneObject* BuildEffectAddBall() { return pieces::BuildTimedEffect<EffectAddBall>("EffectAddBall", "Textures/Game/Effect/Spark", kSeconds); }

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectAddBall);

EffectAddBall* EffectAddBall::Creat(engine::Transform* parent) { return pieces::CreateUnder<EffectAddBall>(kTemplate, parent); }
