/*
 * Builds a Catmull-Rom curve and measures it once, in the constructor, into a table of running
 * lengths. Evaluate and Tangent pass a share of the length to Locate, which searches that table
 * for the segment and its parameter, and then apply the segment's polynomial to four control
 * points. The table depends on the points, the closed flag and the sample count, so these must not
 * change without rebuilding it.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Closing needs at least three points; with fewer the path stays open. A sample count below 1 is
// raised to 1, since it is used as a divisor.
CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, bool closed, int samplesPerSegment)
    : points_(std::move(points)), closed_(closed && points_.size() > 2), samples_(std::max(1, samplesPerSegment)) {
  const int segments = SegmentCount();
  if (segments <= 0) return;
  cumulative_.reserve(static_cast<size_t>(segments * samples_ + 1));
  cumulative_.push_back(0.0f);
  Vec3 prev = Control(0);
  float total = 0;
  for (int s = 0; s < segments; ++s) {
    Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    for (int k = 1; k <= samples_; ++k) {
      Vec3 p = Segment(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samples_));
      // Lengths are sums of straight chords, so more samples bring them closer to the true arc
      // length.
      total += Vec3::Distance(prev, p);
      cumulative_.push_back(total);
      prev = p;
    }
  }
}

int CatmullRomPath::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vec3 CatmullRomPath::Control(int index) const {
  const int n = static_cast<int>(points_.size());
  // The remainder of a negative index is negative in C++, hence the second wrap: with four points,
  // index -1 becomes 3.
  if (closed_) return points_[static_cast<size_t>(((index % n) + n) % n)];
  // Beyond the ends the path is continued by reflection, so it leaves and arrives along its chords.
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= n) return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(index)];
}

Vec3 CatmullRomPath::Segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vec3 CatmullRomPath::SegmentDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * t * t)) *
         0.5f;
}

void CatmullRomPath::Locate(float u, int& segment, float& t) const {
  const int segments = SegmentCount();
  const float length = Length();
  u = Clamp01(u);
  float g;  // position in samples
  // When the points coincide there is no length to share out, so u is spread evenly over the
  // samples.
  if (length <= 0) {
    g = u * static_cast<float>(segments * samples_);
  } else {
    const float target = u * length;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    size_t i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
    // At u = 1 the search runs past the last entry; stepping back keeps i + 1 inside the table.
    if (i + 1 >= cumulative_.size()) i = cumulative_.size() - 2;
    float span = cumulative_[i + 1] - cumulative_[i];
    float frac = span > 0 ? (target - cumulative_[i]) / span : 0.0f;
    g = static_cast<float>(i) + Clamp01(frac);
  }
  // With 16 samples, g = 24.5 gives seg = 1.53125, which is segment 1 at t = 0.53125. The min
  // below keeps the very end in the last segment with t = 1.
  float seg = g / static_cast<float>(samples_);
  segment = std::min(static_cast<int>(std::floor(seg)), segments - 1);
  t = Clamp01(seg - static_cast<float>(segment));
}

Vec3 CatmullRomPath::Evaluate(float u) const {
  if (points_.empty()) return {};
  const int segments = SegmentCount();
  if (segments <= 0) return points_[0];
  // The ends return the stored points exactly, and progress that overshoots [0, 1] holds there.
  if (u <= 0) return points_[0];
  if (u >= 1) return closed_ ? points_[0] : points_.back();
  int s;
  float t;
  Locate(u, s, t);
  return Segment(Control(s - 1), Control(s), Control(s + 1), Control(s + 2), t);
}

Vec3 CatmullRomPath::Tangent(float u) const {
  if (SegmentCount() <= 0) return {};
  int s;
  float t;
  Locate(u, s, t);
  return SegmentDerivative(Control(s - 1), Control(s), Control(s + 1), Control(s + 2), t);
}

}  // namespace engine
