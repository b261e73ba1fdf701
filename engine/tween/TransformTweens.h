#pragma once
// Tweens of a transform: moves, scales, rotations, jumps and paths. Each is bound to the
// transform (so to its scene object): Tweens::Kill(object) or DOKill(transform) stop them.
// A new move does not stop a running one by itself; callers that need that (pieces do)
// call Tweens::KillMovesOf first or pass through DOMoveExclusive.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
  Fast,           // the short way round, never more than 180 degrees per axis
  FastBeyond360,  // straight from the start angles to the end angles
};

struct PathOptions {
  bool local = false;          // points in the parent's space
  bool closed = false;         // back to the start point at the end
  bool orientToPath = false;   // turn about z to face the direction of travel
  float orientOffset = 0;      // degrees added to the facing angle (art that faces up: -90)
};

TweenHandle DOMove(Transform& t, Vec3 to, float duration);
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOMoveZ(Transform& t, float to, float duration);
TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration);
// Kills the running moves of the transform first.
TweenHandle DOMoveExclusive(Transform& t, Vec3 to, float duration, bool local = false);

TweenHandle DOScale(Transform& t, Vec3 to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);
TweenHandle DOScaleX(Transform& t, float to, float duration);
TweenHandle DOScaleY(Transform& t, float to, float duration);

// World angles (x and y local, z world), degrees.
TweenHandle DORotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotateZ(Transform& t, float to, float duration, RotateMode mode = RotateMode::Fast);

// Moves to `to` while hopping numJumps times, each arc jumpPower high; the ease (an
// AnimationCurve works well) shapes the progress of the whole jump.
TweenHandle DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
TweenHandle DOLocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);

// Along a Catmull-Rom curve from the current position through the waypoints.
TweenHandle DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});
TweenHandle DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

// Kills every tween of the transform; returns how many.
int DOKill(Transform& t, bool complete = false);

}  // namespace engine
