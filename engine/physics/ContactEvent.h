#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>

namespace eng {

class Collider2D;

/// One side of a recorded contact: the collider and the generation of the fixture it had then,
/// so that a contact of a fixture since switched off (and maybe on again) is told apart.
struct ContactSide {
    Ref<Collider2D> collider;
    std::uint32_t generation = 0;

    bool operator==(const ContactSide&) const = default;
};

/// A contact change recorded during a physics step (or when a fixture went away), dispatched to
/// the game after the step.
struct ContactEvent {
    enum class Kind { TriggerBegin, TriggerEnd, CollisionBegin };

    Kind kind = Kind::TriggerBegin;
    ContactSide a;
    ContactSide b;
    // Collisions only: the manifold normal (from a to b), the points and both velocities.
    Vec2 normal;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 velocityA;
    Vec2 velocityB;
};

} // namespace eng
