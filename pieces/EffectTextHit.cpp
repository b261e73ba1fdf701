/*
 * Shows one of three stacked labels and fades it in and out. The template holds all labels
 * inactive and transparent; Show activates the chosen one, runs a single fade sequence and uses
 * isShowing with currentIndex to ignore repeats.
 */
#include "pieces/EffectTextHit.h"

#include <string>

#include "engine/core/Invoke.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectTextHit";
constexpr float kLabelSize = 30;

engine::SceneObject* BuildEffectTextHit() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectTextHit");
  auto* effect = root->AddComponent<EffectTextHit>();
  for (int i = 0; i < EffectTextHit::kLabels; ++i) {
    // Index i stands for power i + 2: index 0 is named Power2 and reads x2, index 2 reads x4.
    engine::SceneObject* o = engine::SceneObject::Create("Power" + std::to_string(i + 2), &root->transform());
    auto* text = o->AddComponent<engine::TextRenderer>();
    text->SetText("x" + std::to_string(i + 2));
    text->SetFontSize(kLabelSize);
    text->SetBold(true);
    text->SetColor(engine::Color(1, 0.92f, 0.2f, 0));
    text->SetOutline(engine::Color(0.17f, 0.18f, 0.26f, 1), 2);
    text->SetSortingLayerName("Ef2");
    effect->mTexts[static_cast<size_t>(i)] = text;
    o->SetActive(false);
  }
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectTextHit);
ENGINE_REGISTER_OPERATION(EffectTextHit, ShowPower0)
ENGINE_REGISTER_OPERATION(EffectTextHit, ShowPower1)
ENGINE_REGISTER_OPERATION(EffectTextHit, ShowPower2)

EffectTextHit* EffectTextHit::Create(engine::Transform* parent, engine::Vec3 position) {
  auto* e = engine::Instantiate<EffectTextHit>(kTemplate, parent);
  if (!e) return nullptr;
  e->transform().SetPosition(position);
  e->transform().SetLocalScale({1, 1, 1});
  return e;
}

void EffectTextHit::Show(int index) {
  if (index < 0 || index >= kLabels) return;
  // Repeated strikes of the same power let the running fade finish; another power replaces the
  // label at once.
  if (isShowing && index == currentIndex) return;
  isShowing = true;
  currentIndex = index;
  for (int i = 0; i < kLabels; ++i)
    if (mTexts[static_cast<size_t>(i)]) mTexts[static_cast<size_t>(i)]->gameObject()->SetActive(i == index);
  engine::TextRenderer* label = mTexts[static_cast<size_t>(index)];
  if (!label) return;
  // Stops the earlier sequence, whose closing callback would otherwise clear isShowing while the
  // new label is still visible.
  fade_.Kill();
  engine::Color c = label->color();
  c.a = 0;
  label->SetColor(c);
  engine::Ref<EffectTextHit> self(this);
  // Fade in 0.2 s, hold 0.1 s, fade out 0.2 s: the label is busy for 0.5 s.
  engine::TweenSequence seq = engine::Tweens::Sequence(this);
  seq.Append(engine::DOFade(label, 1, kFadeSeconds));
  seq.AppendInterval(kHoldSeconds);
  seq.Append(engine::DOFade(label, 0, kFadeSeconds));
  seq.AppendCallback([self] {
    if (self) self->isShowing = false;
  });
  fade_ = seq;
}
