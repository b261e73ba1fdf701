#pragma once
// Base of the world's renderers (sprites, lines, particles, world texts). While enabled on an
// active object it is listed with the renderer and submits its items in every drawn frame.
// Sorting: the sorting layer (by name, see SortingLayers), then the order in the layer, then the
// transform's z (farther first), then the order in which renderers were enabled.
//
// Subclasses that override OnEnable / OnDisable call these versions too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

// Sorting layer names, bottom to top. By default: "Default", "Game", "Ef1", "Ef2", "UI", "Ef3".
class SortingLayers {
 public:
  static void SetLayers(std::vector<std::string> bottomToTop);
  static const std::vector<std::string>& Layers();
  // Position of the layer in the list; an unknown name is the bottom layer (logged once).
  static int Value(std::string_view name);
  // Grows with every SetLayers, so cached values can tell they are stale.
  static uint64_t Version();
};

class RenderComponent : public Component {
 public:
  ENGINE_TYPE_NAME("Renderer")
  ~RenderComponent() override;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Adds this renderer's items; only called while it is enabled on an active object.
  virtual void Submit(DrawList& list) = 0;

  // The world pose of a transform as a 2D affine map (rotation about z, lossy scale, skew from
  // rotated parents with non-uniform scale included).
  static Affine2D WorldMatrix(const Transform& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The draw state of this renderer: world pass and space, its layer and order, its z.
  DrawState WorldState() const;

 private:
  friend struct RenderRegistry;
  std::string sortingLayerName_ = "Default";
  mutable int sortingLayerValue_ = 0;
  mutable uint64_t layersVersion_ = 0;  // of SortingLayers when the value was looked up
  int sortingOrder_ = 0;
  int registryIndex_ = -1;
};

// The enabled renderers in the order they were enabled (for the frame renderer and tests).
struct RenderRegistry {
  static std::vector<RenderComponent*> Enabled();
  static size_t Count();
  // Calls fn for every enabled renderer of an active object, in enabling order.
  template <class Fn>
  static void ForEach(Fn&& fn);

 private:
  friend class RenderComponent;
  static std::vector<RenderComponent*>& Slots();  // null where a renderer left
  static void Add(RenderComponent* c);
  static void Remove(RenderComponent* c);
  static void Compact();
};

template <class Fn>
void RenderRegistry::ForEach(Fn&& fn) {
  Compact();
  // A renderer may leave (or another join) from inside Submit; walk by index over a stable size.
  auto& slots = Slots();
  size_t n = slots.size();
  for (size_t i = 0; i < n && i < slots.size(); ++i) {
    RenderComponent* c = slots[i];
    if (c && c->isActiveAndEnabled()) fn(*c);
  }
}

}  // namespace engine
