/*
 * Keeps the sorting layer names and the list of enabled renderers, and works out a renderer's draw
 * state and world matrix. Enabling appends a renderer to the slots; disabling or destroying it
 * blanks its slot, and the next Enabled or ForEach closes the gaps. Layer positions are cached in
 * the renderers and looked up again when the version of the layer list has changed.
 */
#include "engine/render/RenderComponent.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct LayerState {
  std::vector<std::string> names{"Default", "Game", "Ef1", "Ef2", "UI", "Ef3"};
  std::unordered_set<std::string> reported;
  uint64_t version = 1;
};
LayerState& LayerData() {
  static LayerState s;
  return s;
}

size_t& Holes() {
  static size_t holes = 0;
  return holes;
}

}  // namespace

void SortingLayers::SetLayers(std::vector<std::string> bottomToTop) {
  LayerData().names = std::move(bottomToTop);
  // Names unknown to the new list are then reported afresh.
  LayerData().reported.clear();
  ++LayerData().version;
}

uint64_t SortingLayers::Version() { return LayerData().version; }

const std::vector<std::string>& SortingLayers::Layers() { return LayerData().names; }

int SortingLayers::Value(std::string_view name) {
  LayerState& s = LayerData();
  for (size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == name) return static_cast<int>(i);
  if (s.reported.insert(std::string(name)).second)
    Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawing it in the bottom layer");
  return 0;
}

std::vector<RenderComponent*>& RenderRegistry::Slots() {
  // Never destroyed: renderers left in the world at exit unregister after static destructors ran.
  static auto* slots = new std::vector<RenderComponent*>();
  return *slots;
}

void RenderRegistry::Add(RenderComponent* c) {
  // An index of zero or more means already listed, so a second Add does nothing.
  if (c->registryIndex_ >= 0) return;
  c->registryIndex_ = static_cast<int>(Slots().size());
  Slots().push_back(c);
}

void RenderRegistry::Remove(RenderComponent* c) {
  if (c->registryIndex_ < 0) return;
  // Blanking instead of erasing keeps the other stored indices right and lets a ForEach walk go on
  // while renderers leave.
  Slots()[static_cast<size_t>(c->registryIndex_)] = nullptr;
  c->registryIndex_ = -1;
  ++Holes();
}

void RenderRegistry::Compact() {
  if (Holes() == 0) return;
  auto& slots = Slots();
  size_t out = 0;
  // Keeps the enabling order and rewrites each index, which Remove relies on to find the slot.
  for (RenderComponent* c : slots) {
    if (!c) continue;
    c->registryIndex_ = static_cast<int>(out);
    slots[out++] = c;
  }
  slots.resize(out);
  Holes() = 0;
}

std::vector<RenderComponent*> RenderRegistry::Enabled() {
  Compact();
  return Slots();
}

size_t RenderRegistry::Count() { return Slots().size() - Holes(); }

RenderComponent::~RenderComponent() { RenderRegistry::Remove(this); }

void RenderComponent::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  sortingLayerValue_ = SortingLayers::Value(sortingLayerName_);
  layersVersion_ = SortingLayers::Version();
}

void RenderComponent::OnEnable() { RenderRegistry::Add(this); }

void RenderComponent::OnDisable() { RenderRegistry::Remove(this); }

DrawState RenderComponent::WorldState() const {
  DrawState s;
  s.pass = RenderPass::World;
  s.space = DrawSpace::World;
  // The cached version starts at 0 and the list's at 1, so the first call does a lookup.
  if (layersVersion_ != SortingLayers::Version()) {
    sortingLayerValue_ = SortingLayers::Value(sortingLayerName_);
    layersVersion_ = SortingLayers::Version();
  }
  s.layer = sortingLayerValue_;
  s.order = sortingOrder_;
  s.depth = transform().position().z;
  return s;
}

// The images of the two unit axes, less the image of the origin, form the matrix: scale 2 at (5,
// 3) gives {2, 0, 0, 2, 5, 3}.
Affine2D RenderComponent::WorldMatrix(const Transform& t) {
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 x = t.TransformPoint({1, 0, 0});
  Vec3 y = t.TransformPoint({0, 1, 0});
  return {x.x - o.x, y.x - o.x, x.y - o.y, y.y - o.y, o.x, o.y};
}

}  // namespace engine
