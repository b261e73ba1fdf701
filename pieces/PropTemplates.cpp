/*
 * Building blocks for prop templates: a root on the prop layer with a kinematic body, to which a
 * caller adds pictures, a round trigger and, if wanted, an endless turn. The pieces are
 * independent, but they share the root that PropRoot returns. At play time EnteringBall turns a
 * collider that touched such a trigger into the ball to act on.
 */
#include "pieces/PropTemplates.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"

namespace pieces {

// The size is divided by f and the scale multiplies it back, so the result is still `size` board
// units. Only the nine-slice border changes: a border of 128 picture pixels comes out one cell
// wide, whatever the sprite's own pixels per unit.
void SizePicture(engine::SpriteRenderer* sprite, engine::Vec2 size) {
  constexpr float kPicturePixelsPerCell = 128.0f;
  const float ppu = sprite->sprite() ? sprite->sprite()->pixelsPerUnit() : 100.0f;
  const float f = NewParent::kCellSize / kPicturePixelsPerCell * ppu;
  sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  sprite->SetSize(size / f);
  sprite->transform().SetLocalScale({f, f, 1});
}

engine::SpriteRenderer* AddPropPicture(engine::Transform* parent, const std::string& name, const std::string& picture,
                                       engine::Vec2 size, engine::Vec3 local) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->SetLayer(LayerManager::kLayerProperty);
  o->transform().SetLocalPosition(local);
  auto* sprite = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/Game/Prop/" + picture));
  SizePicture(sprite, size);
  sprite->SetSortingOrder(kPropSortingOrder);
  return sprite;
}

engine::SceneObject* PropRoot(const std::string& name) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  root->SetLayer(LayerManager::kLayerProperty);
  root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  return root;
}

void AddRoundTrigger(engine::SceneObject* root, float radius) {
  auto* circle = root->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
}

// Positive z angles turn counter-clockwise, hence -360 for clockwise. Both ends of the clip look
// the same, so the loop has no visible jump. An empty path turns `o` itself.
void AddTurning(engine::SceneObject* o, const std::string& path, float seconds, bool clockwise) {
  engine::AnimationKey start, end;
  end.time = seconds;
  end.value = {0, 0, clockwise ? -360.0f : 360.0f};
  engine::AnimationClip clip{"Turn", seconds, true, {}, {}};
  clip.tracks.push_back({path, engine::AnimationTrack::Property::Rotation, {start, end}});
  auto* turn = o->AddComponent<engine::Animation>();
  turn->AddClip(clip);
  turn->playAutomatically = "Turn";
}

// Callers must test the result, since a null collider or one on another layer gives null.
NewBall* EnteringBall(engine::Collider2D* other) {
  if (!other || other->gameObject()->layer() != LayerManager::kLayerBall) return nullptr;
  return other->GetComponentInParent<NewBall>();
}

}  // namespace pieces
