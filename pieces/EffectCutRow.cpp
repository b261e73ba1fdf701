/*
 * Registers the cut-row effect's template, built from the Tail texture with a time of 0.6 seconds,
 * and creates copies under a parent. The timing and callback come from TimedEffect.
 */
#include "pieces/EffectCutRow.h"

#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectCutRow";
constexpr float kSeconds = 0.6;

engine::SceneObject* BuildEffectCutRow() { return pieces::BuildTimedEffect<EffectCutRow>("EffectCutRow", "Textures/Game/Effect/Tail", kSeconds); }

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectCutRow);

EffectCutRow* EffectCutRow::Creat(engine::Transform* parent) { return pieces::CreateUnder<EffectCutRow>(kTemplate, parent); }
