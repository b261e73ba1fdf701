#pragma once
// The laser props: every ball that passes fires the beam along the prop's row, column or both,
// and each brick the beam reaches takes one chain hit (power 1, no ball effect). Leaves the
// board at the turn end after its first use. The beams are flattened while idle; firing
// restarts their flash tweens.
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "gameplay/NewPropParent.h"

namespace engine {
class TweenComponent;
}
class NewBrickParent;

namespace pieces {

class LaserProp : public NewPropParent {
 public:
  // A beam at board scale 1 reaches across the widest board from any column.
  static constexpr float kBeamLength = 2 * 11 * NewParent::kCellSize;
  static constexpr float kBeamWidth = 40.0f;
  static constexpr float kFlashSeconds = 0.12f;

  // The beams this kind has (none for the other direction).
  engine::TweenComponent* mRowLaserAnimation = nullptr;
  engine::TweenComponent* mColumnLaserAnimation = nullptr;

  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void HideLaser();
  void ShowLaser();

 protected:
  // The kind's own hit (RowLaserHit, ColumnLaserHit, CrossLaserHit).
  virtual void LaserHit() = 0;
  // Sound, beams, one chain hit on each brick of the list, removal at the turn end.
  void Fire(const std::vector<NewBrickParent*>& bricks);
};

// A laser-prop template with the beams of the kind.
engine::SceneObject* BuildLaserProp(engine::SceneObject* root, LaserProp* prop, const std::string& picture, bool row,
                                    bool column);

// The factory's create operation: the template's prop with its beams hidden.
template <class T>
T* CreateLaserProp(const std::string& name) {
  T* prop = engine::Instantiate<T>("Game/Prop/" + name);
  if (prop) prop->HideLaser();
  return prop;
}

}  // namespace pieces
