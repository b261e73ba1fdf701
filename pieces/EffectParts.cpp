/*
 * Builds the pieces from which effect templates are assembled: a sliced sprite on a new child
 * object, and a one-shot particle burst added straight to the object passed in. Both return the
 * new component, so a builder can store or adjust it.
 */
#include "pieces/EffectParts.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "gameplay/NewParent.h"

namespace pieces {

engine::SpriteRenderer* AddPicture(engine::SceneObject* parent, const std::string& name, const std::string& picture,
                                   engine::Vec2 size, const std::string& sortingLayer) {
  engine::SceneObject* o = engine::SceneObject::Create(name, &parent->transform());
  auto* sprite = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(picture));
  sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  sprite->SetSize(size);
  sprite->SetSortingLayerName(sortingLayer);
  return sprite;
}

// With speed 320, size 26 and lifetime 0.6, particles start at 160 to 320, measure 15.6 to 26 and
// live 0.36 to 0.6 seconds.
engine::ParticleSystem* AddBurst(engine::SceneObject* parent, const std::string& picture, int count, float speed,
                                 float size, float lifetime, engine::Color colour, bool playOnAwake) {
  engine::ParticleSettings s;
  s.duration = lifetime;
  s.loop = false;
  s.startLifetimeMin = lifetime * 0.6f;
  s.startLifetimeMax = lifetime;
  s.startSpeedMin = speed * 0.5f;
  s.startSpeedMax = speed;
  s.startSizeMin = size * 0.6f;
  s.startSizeMax = size;
  s.startColor = colour;
  s.rateOverTime = 0;
  // The steady rate is 0, so this burst at time 0 is the only source and maxParticles need not
  // exceed count.
  s.bursts = {engine::ParticleBurst{0, count}};
  s.endSize = 0.3f;
  s.endAlpha = 0;
  s.playOnAwake = playOnAwake;
  s.maxParticles = count;
  auto* particles = parent->AddComponent<engine::ParticleSystem>(s);
  if (engine::SpritePtr sprite = engine::Sprite::Load(picture)) particles->SetTexture(sprite->texture());
  particles->SetSortingLayerName("Ef1");
  return particles;
}

void ScaleToBoard(engine::Transform& t) { t.SetLocalScale(engine::Vec3{1, 1, 1} * NewParent::BoardScale()); }

}  // namespace pieces
