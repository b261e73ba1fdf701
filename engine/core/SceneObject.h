#pragma once
// See SceneGraph.h: scene objects, transforms and components are declared together.
#include "engine/core/SceneGraph.h"
