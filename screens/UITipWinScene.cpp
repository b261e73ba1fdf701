// The win dialog's object template: the diamond counter at the top right, and on the panel the
// stars, the score, the collected-diamond badge, the bar of finished levels with its two markers,
// the lottery video button and the next button.
#include <string>

#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "screens/PopupKit.h"
#include "screens/UITipWin.h"

namespace {

using namespace popupkit;
using Kind = engine::TweenComponent::Kind;

// Builds a one-shot spark effect under the parent and hands it back silent: playOnAwake is off, so
// nothing shows until some code plays it. Sparks live 0.4 to 0.8 seconds while shrinking and
// fading to alpha 0.
engine::ParticleSystem* Sparks(engine::Transform* parent, const char* name, engine::Color color, int count) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  engine::ParticleSettings& s = particles->main();
  s.duration = 0.5f;
  s.loop = false;
  s.startLifetimeMin = 0.4f;
  s.startLifetimeMax = 0.8f;
  s.startSpeedMin = 1.0f;
  s.startSpeedMax = 2.5f;
  s.startSizeMin = 0.08f;
  s.startSizeMax = 0.16f;
  s.rateOverTime = 0;
  // With the continuous rate at 0, this burst at time 0 is the only emission, so count is the
  // whole number of sparks per play.
  s.bursts = {{0, count}};
  s.shapeAngle = 180;
  s.endSize = 0.3f;
  s.endAlpha = 0;
  s.startColor = color;
  s.playOnAwake = false;
  return particles;
}

// Each slot shows an empty star with a filled one laid over it. The middle slot is larger and
// higher: it sits at y -90 + 20 = -70 with size 160, the outer two at -90 - 10 = -100 with size
// 130.
void BuildStars(UITipWin* d, engine::RectTransform* center) {
  const float xs[3] = {-160, 0, 160};
  const float ys[3] = {-10, 20, -10};
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 160.0f : 130.0f;
    engine::RectTransform* slot = Rect("Star" + std::to_string(i), center, {0.5f, 1}, {xs[i], -90 + ys[i]}, {size, size});
    Picture(slot, "Textures/UI/icon_star_empty");
    engine::RectTransform* on = Fill("On", slot);
    Picture(on, "Textures/UI/icon_star");
    // The filled star drops from 2.2 times its size to normal. OutBack runs past its target before
    // settling, so the star dips slightly below full size at the end.
    engine::TweenComponent* pop = Tween(on->gameObject(), Kind::Scale, {2.2f, 2.2f, 1}, {1, 1, 1}, 0.5f);
    pop->ease = engine::Ease::OutBack;
    // Pushed from left to right, so an index into mStarAnimations is also the star's position;
    // changing the loop order would change which star lights up first.
    d->mStarAnimations.emplace_back(pop);
  }
}

void BuildBadge(UITipWin* d, engine::RectTransform* center) {
  engine::RectTransform* badge = Rect("DiamondReward", center, {0.5f, 1}, {0, -370}, {300, 80});
  Picture(badge, "Textures/UI/panel_dark", true)->SetColor({1, 1, 1, 0.8f});
  d->aniDiamondReward = Tween(badge->gameObject(), Kind::Scale, {0, 0, 1}, {1, 1, 1}, 0.3f);
  engine::RectTransform* icon = Rect("Icon", badge, {0, 0.5f}, {60, 0}, {64, 64});
  Picture(icon, "Textures/UI/icon_diamond_medium");
  d->extraDiamondIcon = &icon->transform();
  engine::Text* count = Caption(Rect("Count", badge, {0.5f, 0.5f}, {30, 0}, {160, 70}), 44, kWhite);
  d->textDiamondReward = count;
  auto* outline = count->gameObject()->AddComponent<engine::Outline>();
  outline->SetEffectColor({1, 0.8f, 0.1f, 1});
  // The outline is created switched off and kept in the dialog, so the glow appears only once
  // other code enables it.
  outline->SetEnabled(false);
  d->outlineObtainedDiamond = outline;
  engine::RectTransform* vip = Rect("Vip", badge, {1, 1}, {-10, 6}, {80, 44});
  Caption(vip, 34, kGold, true)->SetText("x2");
  // Scaled to nothing here, so the "x2" stays invisible until aniDiamondVipText brings it to full
  // size.
  vip->SetLocalScale({0, 0, 1});
  d->aniDiamondVipText = Tween(vip->gameObject(), Kind::Scale, {0, 0, 1}, {1, 1, 1}, 0.3f);
}

// Returns the marker and passes its caption back through the reference, so the caller's dialog
// field is filled directly. x is measured from the bar's left edge, the same origin the fill grows
// from.
engine::RectTransform* Marker(engine::RectTransform* bar, const char* name, float x, engine::Ref<engine::Text>& text) {
  engine::RectTransform* marker = Rect(name, bar, {0, 0.5f}, {x, 56}, {90, 90});
  text = Caption(Rect("Amount", marker, {0.5f, 0}, {0, -58}, {120, 40}), 30, kInk);
  return marker;
}

void BuildProgress(UITipWin* d, engine::RectTransform* progress) {
  engine::RectTransform* bar = Rect("Bar", progress, {0.5f, 0.5f}, {0, -10}, {UITipWin::kBarWidth, 30});
  Picture(bar, "Textures/UI/bar_back", true);
  engine::RectTransform* fill = Rect("Fill", bar, {0, 0.5f}, {0, 0}, {0, 30});
  // The pivot on the left edge makes the fill grow to the right only. At width kBarWidth / 2 it
  // ends exactly at the half marker; with a centred pivot the same width would spread to both
  // sides of the anchor.
  fill->SetPivot({0, 0.5f});
  Picture(fill, "Textures/UI/bar_fill_gold", true);
  d->mProcess = fill;
  // Greyed outlines of the two rewards sit under the markers, so the goal shows before it is reached.
  for (float x : {UITipWin::kBarWidth / 2, UITipWin::kBarWidth}) {
    // The ghost shares the marker's position but is 72 wide against 90, so a visible marker covers
    // it. The markers must be created after the ghosts to be drawn on top.
    engine::RectTransform* ghost = Rect("Goal", bar, {0, 0.5f}, {x, 56}, {72, 72});
    Picture(ghost, "Textures/UI/icon_gift")->SetColor({1, 1, 1, 0.35f});
  }
  engine::RectTransform* half = Marker(bar, "HalfReward", UITipWin::kBarWidth / 2, d->mHalfRewardText);
  // Two pictures fill the half marker, a diamond and a skin, and each object has its own field so
  // that they can be switched separately. The full marker has only the diamond.
  engine::RectTransform* halfDiamond = Fill("Diamond", half);
  Picture(halfDiamond, "Textures/UI/icon_diamond_medium");
  d->mHalfRewardDiamond = halfDiamond->gameObject();
  engine::RectTransform* halfSkin = Fill("Skin", half);
  d->mOpenSkinImgs = Picture(halfSkin, "Textures/UI/icon_ball");
  d->mHalfRewardSkin = halfSkin->gameObject();
  d->mHalfReward = half->gameObject();
  // The sparks are children of the marker, so they follow it when it moves or scales.
  d->mHalfRewardParticle = Sparks(&half->transform(), "Particle", {1, 0.9f, 0.3f, 1}, 18);
  engine::RectTransform* full = Marker(bar, "FullReward", UITipWin::kBarWidth, d->mFullRewardText);
  Picture(Fill("Diamond", full), "Textures/UI/icon_diamond_medium");
  d->mFullReward = full->gameObject();
  d->mFullRewardParticle = Sparks(&full->transform(), "Particle", {1, 0.9f, 0.3f, 1}, 18);
}

// Both buttons hang from the panel's bottom edge. Their positions are 150 apart and both are 110
// high, which leaves 40 units between them.
void BuildButtons(UITipWin* d, engine::RectTransform* panel) {
  engine::RectTransform* watch = Rect("Watch", panel, {0.5f, 0}, {0, 250}, {440, 110});
  Button(watch, "Textures/UI/btn_purple", "", Call<UITipWin, &UITipWin::WatchVideo>(d));
  Picture(Rect("Video", watch, {0, 0.5f}, {64, 4}, {70, 70}), "Textures/UI/icon_video");
  d->textExtraDiamond = Caption(Rect("Range", watch, {0.5f, 0.5f}, {10, 2}, {220, 70}), 42, kWhite, true);
  Picture(Rect("Diamond", watch, {1, 0.5f}, {-60, 4}, {60, 60}), "Textures/UI/icon_diamond_medium");
  engine::TweenComponent* pulse = Tween(watch->gameObject(), Kind::Scale, {1, 1, 1}, {1.07f, 1.07f, 1}, 0.5f);
  // Endless loops with Yoyo run the scale up to 1.07 and back again, half a second each way,
  // instead of jumping back to 1.
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  d->aniWatchAd = pulse;
  // The cover fills the whole button and is added after the icons and the caption, so it is drawn
  // over them. Anything added to the button later would show above the lock.
  engine::RectTransform* lock = Fill("LockWatch", watch);
  Picture(lock, "Textures/UI/btn_gray", true)->SetColor({1, 1, 1, 0.92f});
  Picture(Rect("Lock", lock, {0.5f, 0.5f}, {0, 4}, {64, 64}), "Textures/UI/icon_lock");
  d->mLockWatch = lock->gameObject();
  engine::RectTransform* next = Rect("Next", panel, {0.5f, 0}, {0, 100}, {320, 110});
  Button(next, "Textures/UI/btn_green", "Next", Call<UITipWin, &UITipWin::Next>(d), 44);
  // Starts at scale 0, so the button cannot be seen until aniBtnNext plays.
  next->SetLocalScale({0, 0, 1});
  engine::TweenComponent* appear = Tween(next->gameObject(), Kind::Scale, {0, 0, 1}, {1, 1, 1}, 0.3f);
  appear->ease = engine::Ease::OutBack;
  d->aniBtnNext = appear;
}

// The dialog component is created first because Panel and the Build helpers take it, and the
// helpers store the parts they make in its fields. A field left unset here stays empty for the
// dialog's own code.
engine::SceneObject* BuildUITipWin() {
  engine::RectTransform* root = Root("UITipWin");
  auto* d = root->gameObject()->AddComponent<UITipWin>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {660, 980}, &title);
  d->mLevelIdText = title;
  d->mFireParticle = Sparks(&panel->transform(), "Fire", {1, 0.6f, 0.2f, 1}, 40);

  engine::RectTransform* center = Rect("Center", panel, {0.5f, 1}, {0, -110}, {620, 460});
  // The pivot at the top middle makes y -110 the position of the top edge, so the block covers 110
  // to 570 units below the top of the 980-high panel.
  center->SetPivot({0.5f, 1});
  d->mCenter = center;
  BuildStars(d, center);
  Caption(Rect("ScoreLabel", center, {0.5f, 1}, {0, -230}, {300, 40}), 30)->SetText("Score");
  d->mLevelScoreText = Caption(Rect("Score", center, {0.5f, 1}, {0, -290}, {400, 80}), 72, kGold, true);
  BuildBadge(d, center);

  engine::RectTransform* progress = Rect("RewardProgress", panel, {0.5f, 0.5f}, {0, -130}, {560, 150});
  d->mRewardProgress = progress;
  BuildProgress(d, progress);
  BuildButtons(d, panel);

  // The counter hangs from the root, not the panel, so animating the panel leaves it in its
  // corner. The row inside is what the dialog keeps, so it can be scaled or moved without
  // disturbing the holder's anchoring.
  engine::RectTransform* holder = Rect("DiamondCounter", root, {1, 1}, {-170, -70}, {260, 70});
  engine::RectTransform* row = Rect("Row", holder, {0.5f, 0.5f}, {0, 0}, {260, 70});
  Picture(row, "Textures/UI/panel_dark", true)->SetColor({1, 1, 1, 0.85f});
  engine::RectTransform* icon = Rect("Diamond", row, {0, 0.5f}, {40, 0}, {56, 56});
  Picture(icon, "Textures/UI/icon_diamond_medium");
  d->mDiamondObject = icon;
  d->textDiamond = Caption(Rect("Count", row, {0.5f, 0.5f}, {24, 0}, {170, 60}), 38, kWhite);
  d->transformDiamondText = row;
  return root->gameObject();
}

// The builder is local to this file, so other code reaches it only through this registered path.
ENGINE_REGISTER_TEMPLATE("Prefabs/UITipWin", BuildUITipWin);

}  // namespace
