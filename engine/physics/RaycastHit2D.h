#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider2D;

/// One hit of a ray cast (`PhysicsWorld::Raycast`, `RaycastAll`).
struct RaycastHit2D {
    /// The collider hit; read through `Get()`, which is null once it has been destroyed.
    Ref<Collider2D> collider;
    /// Where the ray meets the collider's surface, in world units (the ray's origin when the ray
    /// starts inside the collider).
    Vec2 point;
    /// Unit surface normal at `point` (against the ray when it starts inside the collider).
    Vec2 normal;
    /// Distance from the origin to `point`, in world units.
    float distance = 0.0f;
    /// `distance` as a fraction of the ray's length, 0…1.
    float fraction = 0.0f;
};

} // namespace eng
