#pragma once
// Everything of the tween engine in one include.
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenComponent.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTweens.h"
