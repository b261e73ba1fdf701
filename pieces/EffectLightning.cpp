/*
 * Draws a jagged bolt between two points as a line and switches it off after a set time. Create or
 * Change sets the far end and Play arms the bolt; the next Update at the start of a cycle draws
 * it, plays the sound and disarms it. Once the count passes kCycleSeconds it goes back to zero and
 * the object is deactivated, ready for another Play.
 */
#include "pieces/EffectLightning.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "framework/audio/Speaker.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectLightning";
constexpr float kBoltWidth = 10;
// Nothing shorter than this is counted as a fresh cycle.
constexpr float kCycleStart = 0.0001f;

engine::SceneObject* BuildEffectLightning() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectLightning");
  auto* line = root->AddComponent<engine::LineRenderer>();
  line->SetWidth(kBoltWidth);
  line->SetColor(engine::Color(1, 0.95f, 0.45f, 1));
  line->SetUseWorldSpace(true);
  line->SetSortingLayerName("Ef2");
  if (engine::SpritePtr bolt = engine::Sprite::Load("Textures/Game/Effect/Lightning0")) line->SetTexture(bolt->texture());
  root->AddComponent<EffectLightning>();
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectLightning);

EffectLightning* EffectLightning::Create(engine::Transform* parent, engine::Vec3 to) {
  auto* e = pieces::CreateUnder<EffectLightning>(kTemplate, parent);
  if (!e) return nullptr;
  // Taken once from the parent at creation; a StartTransform, when set, takes its place at drawing
  // time.
  e->startPosition = parent ? parent->position() : engine::Vec3{};
  e->endPostion = to;
  return e;
}

void EffectLightning::Awake() {
  lineRender = GetComponent<engine::LineRenderer>();
  linePosList.clear();
}

// Only arms the bolt. In the middle of a cycle nothing is redrawn until the count is back at zero,
// which Change does at once.
void EffectLightning::Play() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  isHited = true;
}

void EffectLightning::Change(engine::Vec3 to) {
  endPostion = to;
  timeCounting = 0;
}

void EffectLightning::Close() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void EffectLightning::Delete() { engine::Destroy(gameObject()); }

void EffectLightning::Update() {
  // Tested before this frame's time is added: the other way round, a new cycle would already be
  // past kCycleStart and the bolt would not be drawn.
  if (timeCounting < kCycleStart && (isTest || isHited)) Draw();
  timeCounting += engine::Time::deltaTime();
  if (timeCounting > kCycleSeconds) {
    // Without the reset, the next Play would meet an old count and draw nothing.
    timeCounting = 0;
    Close();
  }
}

void EffectLightning::Draw() {
  linePosList.clear();
  engine::Vec3 end = EndTransform ? EndTransform->position() : endPostion;
  engine::Vec3 start = StartTransform ? StartTransform->position() : startPosition;
  end.y += yOffset;
  start.y += yOffset;
  CollectLinPos(start, end, displacement);
  // The recursion adds only the starting point of each piece, so the far end is appended here,
  // once.
  linePosList.push_back(end);
  if (lineRender) {
    lineRender->SetPositionCount(static_cast<int>(linePosList.size()));
    // Depth is set to 0 for every point, so the shift along z never shows.
    for (size_t i = 0; i < linePosList.size(); ++i)
      lineRender->SetPosition(static_cast<int>(i), {linePosList[i].x, linePosList[i].y, 0});
  }
  if (Speaker::Instance) Speaker::Instance->PlayElectricity();
  isHited = false;
}

// Midpoint displacement: each split moves the middle by up to half the current displacement.
void EffectLightning::CollectLinPos(engine::Vec3 start, engine::Vec3 end, float d) {
  // d halves at each split. With a displacement of 8 and a detail of 1, pieces split at 8, 4, 2
  // and 1 and stop at 0.5, giving 16 pieces and 17 points with the end. The detail must be above
  // zero, or the splitting would not end.
  if (detail > d) {
    linePosList.push_back(start);
    return;
  }
  engine::Vec3 mid = (start + end) * 0.5f;
  mid.x += d * (engine::Random::value() - 0.5f);
  mid.y += d * (engine::Random::value() - 0.5f);
  mid.z += d * (engine::Random::value() - 0.5f);
  // The half nearer the start goes first, which keeps the list in order along the line.
  CollectLinPos(start, mid, d / 2);
  CollectLinPos(mid, end, d / 2);
}
