/*
 * Registers the halved-points effect's template, built from the Blast texture with a time of half
 * a second, and creates copies under a parent. The timing and callback come from TimedEffect.
 */
#include "pieces/EffectCutValue.h"

#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectCutValue";
constexpr float kSeconds = 0.5;

engine::SceneObject* BuildEffectCutValue() { return pieces::BuildTimedEffect<EffectCutValue>("EffectCutValue", "Textures/Game/Effect/Blast", kSeconds); }

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectCutValue);

EffectCutValue* EffectCutValue::Creat(engine::Transform* parent) { return pieces::CreateUnder<EffectCutValue>(kTemplate, parent); }
