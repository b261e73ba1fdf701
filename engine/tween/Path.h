#pragma once
// Catmull-Rom paths through a list of points, walked at constant speed.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // The curve passes through every point; a closed path returns to the first one.
  explicit CatmullRomPath(std::vector<Vec3> points, bool closed = false, int samplesPerSegment = 16);

  // u in [0, 1] is the share of the path's length travelled (clamped).
  Vec3 Evaluate(float u) const;
  // Direction of travel at u (not normalised; zero on a degenerate path).
  Vec3 Tangent(float u) const;
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  const std::vector<Vec3>& points() const { return points_; }

  // One uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1).
  static Vec3 Segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
  static Vec3 SegmentDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

 private:
  int SegmentCount() const;
  Vec3 Control(int index) const;
  // Segment index and its own parameter for a share of the length.
  void Locate(float u, int& segment, float& t) const;

  std::vector<Vec3> points_;
  bool closed_ = false;
  int samples_ = 16;
  std::vector<float> cumulative_;  // length from the start at every sample
};

}  // namespace engine
