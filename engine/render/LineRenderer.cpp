/*
 * Turns a list of points into a ribbon of quads for the draw list. Submit drops repeated points,
 * measures the distance along the line, works out a sideways offset at each point, and then emits
 * one quad between each pair of neighbouring stations. Width, colour and texture coordinates all
 * derive from that distance. Lines with fewer than two distinct points submit nothing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range on " + ToString());
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::Submit(DrawList& list) {
  points_.clear();
  Affine2D m = useWorldSpace_ ? Affine2D{} : WorldMatrix(transform());
  for (const Vec3& p : positions_) {
    Vec2 w = m.Apply(p.xy());
    // Points within a millionth of a unit of the last kept one are skipped, since a segment
    // without length has no direction to build a normal from.
    if (points_.empty() || (w - points_.back()).SqrLength() > 1e-12f) points_.push_back(w);
  }
  bool closed = loop_ && points_.size() >= 3;
  // The first point is repeated at the end, so a looped triangle has n = 4 and three segments.
  if (closed) points_.push_back(points_.front());
  size_t n = points_.size();
  if (n < 2) return;

  std::vector<float> dist(n, 0);
  for (size_t i = 1; i < n; ++i) dist[i] = dist[i - 1] + Vec2::Distance(points_[i - 1], points_[i]);
  float total = dist[n - 1];
  if (total <= 0) return;

  auto widthAt = [&](float t) { return Lerp(startWidth_, endWidth_, t) * widthMultiplier_; };
  auto colorAt = [&](float t) { return Color::Lerp(startColor_, endColor_, t); };
  // The normal points to the left of travel: direction (1, 0) gives (0, 1).
  auto normalOf = [&](size_t a, size_t b) {
    Vec2 d = (points_[b] - points_[a]).Normalized();
    return Vec2{-d.y, d.x};
  };
  // Half-width offsets, mitred at the joins.
  std::vector<Vec2> offsets(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 nPrev, nNext;
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    // On a closed line the first and last entries are the same point, so each borrows the
    // neighbouring segment from the other end and both get the same join direction.
    if (hasPrev) nPrev = i > 0 ? normalOf(i - 1, i) : normalOf(n - 2, n - 1);
    if (hasNext) nNext = i + 1 < n ? normalOf(i, i + 1) : normalOf(0, 1);
    Vec2 dir = hasPrev && hasNext ? (nPrev + nNext).Normalized() : (hasPrev ? nPrev : nNext);
    if (dir.SqrLength() < 1e-12f) dir = hasPrev ? nPrev : nNext;  // a full turn back
    float d = Vec2::Dot(dir, hasPrev ? nPrev : nNext);
    float half = widthAt(dist[i] / total) * 0.5f;
    // Dividing by the cosine of half the turn keeps the ribbon's width through a corner. At a
    // right angle d is about 0.707, so a half width of 0.5 becomes about 0.707. The floor of 0.3
    // stops sharp corners from growing beyond about 3.3 half widths.
    offsets[i] = dir * (half / std::max(d, 0.3f));
  }

  struct Station {
    Vec2 pos, offset;
    float dist;
  };
  std::vector<Station> stations;
  stations.reserve(n * 2);
  bool tile = texture_ && textureMode_ == LineTextureMode::Tile;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && tile) {
      // The renderer does not wrap texture coordinates, so each repeat gets its own quads.
      float d0 = dist[i - 1], d1 = dist[i];
      // Starts at the first tile boundary after d0. With tileLength_ 1, a segment from 0.5 to 2.5
      // gets extra stations at 1 and 2. The small margin avoids a sliver quad just before d1.
      for (float b = (std::floor(d0 / tileLength_) + 1) * tileLength_; b < d1 - 1e-5f; b += tileLength_) {
        float t = (b - d0) / (d1 - d0);
        stations.push_back({Vec2::Lerp(points_[i - 1], points_[i], t), Vec2::Lerp(offsets[i - 1], offsets[i], t), b});
      }
    }
    stations.push_back({points_[i], offsets[i], dist[i]});
  }

  MeshDraw& mesh = list.NewMesh(WorldState());
  mesh.texture = texture_.get();
  mesh.vertices.reserve((stations.size() - 1) * 4);
  mesh.indices.reserve((stations.size() - 1) * 6);
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const Station& a = stations[i];
    const Station& b = stations[i + 1];
    float u0, u1;
    if (tile) {
      // The midpoint tells which repeat the quad lies in, as its ends may sit right on a boundary.
      // From 1 to 2 with tileLength_ 1, the midpoint 1.5 gives start 1 and u from 0 to 1.
      float start = std::floor((a.dist + b.dist) * 0.5f / tileLength_) * tileLength_;
      u0 = (a.dist - start) / tileLength_;
      u1 = (b.dist - start) / tileLength_;
    } else {
      u0 = a.dist / total;
      u1 = b.dist / total;
    }
    Color ca = colorAt(a.dist / total), cb = colorAt(b.dist / total);
    // Quads do not share vertices, because when tiling u ends at 1 on one side of a boundary and
    // restarts at 0 on the other.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({a.pos - a.offset, ca, {u0, 0}});
    mesh.vertices.push_back({b.pos - b.offset, cb, {u1, 0}});
    mesh.vertices.push_back({b.pos + b.offset, cb, {u1, 1}});
    mesh.vertices.push_back({a.pos + a.offset, ca, {u0, 1}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine
