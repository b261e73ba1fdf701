#pragma once
// A clean world per test, with the engine log captured instead of printed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/GameTest.h"

inline bool SceneManagerRootsEmpty() { return engine::SceneManager::GetRootObjects().empty(); }

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

class EngineTest : public testsupport::WorldTest {};
