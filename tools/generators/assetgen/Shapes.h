/*
 * Declares functions that only describe outlines: each returns an Sdf in pixel coordinates, which
 * the caller hands to an Image method such as Fill, FillOutlined or ClipTo. Some symbols come in
 * separate parts, such as the lock, bag and rocket, and these line up only when given the same
 * centre and s.
 */
#pragma once
// Symbol outlines shared by icons, board props and effects. Each takes the
// centre and the half size s of the square it is drawn in.

#include "Raster.h"

namespace assetgen {

Sdf GemShape(float cx, float cy, float s);
Sdf StarShape(float cx, float cy, float s);
Sdf HeartShape(float cx, float cy, float s);
Sdf BoltShape(float cx, float cy, float s);
Sdf LockBody(float cx, float cy, float s);
// With open set, the shackle is raised and its left leg is left out.
Sdf LockShackle(float cx, float cy, float s, bool open);
Sdf Keyhole(float cx, float cy, float s);
Sdf GearShape(float cx, float cy, float s);
Sdf SpeakerShape(float cx, float cy, float s);
Sdf SpeakerWaves(float cx, float cy, float s);
Sdf NoteShape(float cx, float cy, float s);
// In this and the other functions that take it, thickness is a fraction of s and measures half the
// stroke's width.
Sdf CrossShape(float cx, float cy, float s, float thickness);
Sdf SlashShape(float cx, float cy, float s, float thickness);
Sdf BackArrowShape(float cx, float cy, float s);
Sdf PlayShape(float cx, float cy, float s);
Sdf PauseShape(float cx, float cy, float s);
Sdf CameraShape(float cx, float cy, float s);
Sdf HomeShape(float cx, float cy, float s);
Sdf RetryShape(float cx, float cy, float s);
Sdf CheckShape(float cx, float cy, float s, float thickness);
Sdf HandShape(float cx, float cy, float s);
Sdf CrosshairShape(float cx, float cy, float s);
Sdf PlaneShape(float cx, float cy, float s);
Sdf ClockShape(float cx, float cy, float s);
Sdf BagShape(float cx, float cy, float s);
Sdf BagHandle(float cx, float cy, float s);
Sdf ArrowUpShape(float cx, float cy, float s);
Sdf ChevronShape(float cx, float cy, float s, float thickness);  // points right
Sdf SnowflakeShape(float cx, float cy, float s);
Sdf RocketBody(float cx, float cy, float s);  // pointing up
Sdf RocketFins(float cx, float cy, float s);
Sdf FlameShape(float cx, float cy, float s);
Sdf PlusShape(float cx, float cy, float s, float thickness);
Sdf QuestionShape(float cx, float cy, float s);

}  // namespace assetgen
