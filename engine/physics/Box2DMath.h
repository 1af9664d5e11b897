#pragma once

#include "engine/core/Math.h"

#include <box2d/b2_math.h>

namespace eng {

/// Conversions between the engine's vectors and Box2D's; both are in world units (metres).
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

} // namespace eng
