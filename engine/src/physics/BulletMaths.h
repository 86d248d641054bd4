#pragma once

// Forced into every unit that compiles Bullet's code (-include): its single-precision maths
// (btSin, btAtan2 and the rest, all written on the C library's sinf, atan2f ...) go through the
// engine's own functions, so that its results are the same bits on the desktop and in the
// browser. The C headers come first, so the names below are only ever read as calls. (Only the
// cone-twist constraint, which the game does not use, calls the double-named functions.)
#include <math.h>

#include <cmath>

#include "engine/math/Maths.h"

#define sinf(x) ::engine::Sin(float(x))
#define cosf(x) ::engine::Cos(float(x))
#define tanf(x) ::engine::Tan(float(x))
#define asinf(x) ::engine::Asin(float(x))
#define acosf(x) ::engine::Acos(float(x))
#define atanf(x) ::engine::Atan(float(x))
#define atan2f(y, x) ::engine::Atan2(float(y), float(x))
#define expf(x) ::engine::Exp(float(x))
#define logf(x) ::engine::Log(float(x))
#define powf(x, y) ::engine::Pow(float(x), float(y))
