#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

/// How a body moves: by forces and gravity, only by the velocity code gives it, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// A Box2D body for its object. The colliders of the object, and of children without a body of
/// their own, are attached to it with their offsets. The body writes its position (and, without
/// fixed rotation, its rotation) to the transform after every physics step; moving the transform
/// by code teleports the body.
///
/// The body takes part in the simulation while this component runs: disabling it or deactivating
/// the object ends the contacts of its colliders. A Box2D body exists only while the object is
/// active (an object put away, in a pool above all, holds none, and keeps its velocity for when it
/// comes back); this component disabled on an active object keeps its body switched off, with its
/// colliders on it. Without a `PhysicsWorld` in the world it is inert: it keeps the values it is
/// given.
///
/// Moving platforms: use a kinematic body and set its velocity every physics step; Box2D then
/// carries what stands on it. A transform moved by code every frame works as well (a teleport),
/// but bodies touching it do not get its speed.
class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);

    RigidbodyType2D BodyType() const { return m_type; }
    /// Changing the type ends the body's current contacts; touching ones begin again next step.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetKinematic(bool kinematic);

    /// Linear velocity in units per second.
    Vec2 Velocity() const;
    /// Ignored by static bodies.
    void SetVelocity(Vec2 velocity);
    /// Multiplies the world's gravity for this body (dynamic bodies only). Default 1.
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Mass in kilograms, whatever the colliders' sizes (default 1; dynamic bodies only).
    float Mass() const { return m_mass; }
    /// `mass` must be positive.
    void SetMass(float mass);
    /// True by default: characters must not spin. With false the body turns, and writes its
    /// rotation to the transform.
    bool FixedRotation() const { return m_fixedRotation; }
    void SetFixedRotation(bool fixed);

    /// A force in newtons at the centre of mass, for the next physics step (dynamic bodies only).
    void AddForce(Vec2 force);
    /// An impulse in newton-seconds at the centre of mass: changes the velocity at once.
    void AddImpulse(Vec2 impulse);

    /// The body's position in world units (the transform's when there is no body).
    Vec2 Position() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    b2Body* Body() const { return m_body; }
    void CreateBody();
    /// Keeps the body's velocities for the body made at the next `OnEnable`.
    void KeepMotion();
    /// Destroys the body, moving colliders that still run to other bodies.
    void ReleaseBody();
    /// Puts the body where the transform is.
    void TeleportToTransform();
    /// Writes the body's pose to the transform after a step.
    void WriteToTransform();
    /// Re-applies the chosen mass after Box2D recomputed it from the fixtures.
    void ApplyMass();
    void ReattachCollidersBelow();

    PhysicsWorld* m_physics = nullptr;
    b2Body* m_body = nullptr;
    RigidbodyType2D m_type;
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;
    /// Scratch for the walks over colliders, kept so that a pooled object allocates once.
    std::vector<Collider2D*> m_colliders;
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    bool m_fixedRotation = true;
};

} // namespace eng
