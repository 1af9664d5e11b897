#pragma once

#include "engine/core/Math.h"

#include <array>

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What `Component::OnCollisionEnter2D` receives when a solid collider of its object starts
/// touching another one. Seen from the receiving object: `collider` is the other side.
/// The pointers are valid during the hook only; keep a `Ref` to use them later.
struct Collision2D {
    /// The other object's collider that was hit.
    Collider2D* collider = nullptr;
    /// The receiving object's own collider.
    Collider2D* ownCollider = nullptr;
    /// The object that carries `collider`.
    GameObject* gameObject = nullptr;
    /// The body `collider` is attached to, or null for a collider without one.
    Rigidbody2D* rigidbody = nullptr;
    /// Unit normal at the contact, pointing from the other collider towards ours (up, for an
    /// object landing on the ground).
    Vec2 normal;
    /// The other body's velocity minus ours as contact began, in units per second (up, for an
    /// object falling onto the ground).
    Vec2 relativeVelocity;
    /// Contact points in world units; `contactCount` of them are set.
    std::array<Vec2, 2> contactPoints{};
    int contactCount = 0;
};

} // namespace eng
