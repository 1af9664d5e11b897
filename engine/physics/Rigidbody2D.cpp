/*
 * Ties a scene object to a Box2D body: the component's fields hold the settings and, while there
 * is no body, the motion, and the setters pass changes on to the body when one exists. Awake finds
 * the physics world, OnEnable builds a body from the fields or switches the kept one back on, and
 * OnDisable either switches it off or saves its motion and destroys it. Between those calls poses
 * flow both ways: code that moves the transform teleports the body, and after each step the body's
 * pose is written back.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cassert>
#include <vector>

namespace eng {
namespace {

b2BodyType ToB2BodyType(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

} // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : m_type(type) {}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_type) {
        return;
    }
    m_type = type;
    if (type == RigidbodyType2D::Static) {
        m_velocity = {};
    }
    if (m_body) {
        if (type == RigidbodyType2D::Dynamic) {
            // The sensor pass hears of the change while the body still has its old type.
            m_physics->HandOverBody(*m_body);
        } else {
            m_physics->ForgetBody(*m_body);
        }
        m_body->SetType(ToB2BodyType(type));
        m_physics->BodiesChanged();
        // Box2D works the mass out again from the fixtures when the type changes, so ours has to
        // be put back.
        ApplyMass();
    }
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::Velocity() const {
    // The stored velocity lags behind while a body exists, since the step changes only the body's.
    return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (m_type == RigidbodyType2D::Static) {
        return;
    }
    m_velocity = velocity;
    if (m_body) {
        m_body->SetLinearVelocity(ToB2(velocity));
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetMass(float mass) {
    assert(mass > 0.0f && "a body's mass must be positive");
    // With asserts compiled out, a bad mass leaves the old one in place; AddImpulse divides by it.
    if (mass <= 0.0f) {
        return;
    }
    m_mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    m_fixedRotation = fixed;
    if (m_body) {
        m_body->SetFixedRotation(fixed);
        // Box2D resets the mass data here too.
        ApplyMass();
    }
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (m_body) {
        m_body->ApplyForceToCenter(ToB2(force), true);
    }
}

// Without a body, an impulse of (6, 0) on a mass of 2 adds (3, 0) to the stored velocity, which
// CreateBody hands to the next body.
void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (m_body) {
        m_body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    } else if (m_physics && m_type == RigidbodyType2D::Dynamic) {
        // As Box2D would on a switched-off body: the speed changes and is there when it runs.
        m_velocity = m_velocity + impulse * (1.0f / m_mass);
    }
}

Vec2 Rigidbody2D::Position() const {
    return m_body ? FromB2(m_body->GetPosition()) : GetTransform().Position();
}

void Rigidbody2D::Awake() {
    m_physics = GetWorld().FindService<PhysicsWorld>();
    if (m_physics) {
        m_physics->WatchTransform(GetTransform());
    }
}

// The body lives only while its object is active: an inactive object, a pooled one above all,
// costs Box2D nothing, where a switched-off body is still walked by every step. This component
// switched off on an active object keeps its body, switched off, so that its colliders stay on it
// and out of play.
void Rigidbody2D::OnEnable() {
    if (!m_physics) {
        return;
    }
    if (!m_body) {
        CreateBody();
        return;
    }
    // Placed first, so that the fixtures come back into play at the current pose.
    TeleportToTransform();
    m_physics->SetBodyEnabled(*m_body, true);
}

void Rigidbody2D::OnDisable() {
    if (!m_body) {
        return;
    }
    if (Owner().ActiveInHierarchy() && !Owner().IsDestroying()) {
        m_physics->ForgetBody(*m_body);
        m_physics->SetBodyEnabled(*m_body, false);
        return;
    }
    // Must come before the release, which leaves no body to read from.
    KeepMotion();
    ReleaseBody();
}

void Rigidbody2D::OnDestroy() {
    if (m_body) {
        ReleaseBody();
    }
}

void Rigidbody2D::CreateBody() {
    const Transform& transform = GetTransform();
    b2BodyDef def;
    def.type = ToB2BodyType(m_type);
    def.position = ToB2(transform.Position());
    def.angle = transform.Rotation() * kDegToRad;
    def.linearVelocity = ToB2(m_velocity);
    def.angularVelocity = m_angularVelocity;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_fixedRotation;
    // WriteBodiesToTransforms casts this back to find the component.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_body = m_physics->CreateBody(def);
    ApplyMass();
    ReattachCollidersBelow();
}

void Rigidbody2D::KeepMotion() {
    if (m_type != RigidbodyType2D::Static) {
        m_velocity = FromB2(m_body->GetLinearVelocity());
    }
    m_angularVelocity = m_body->GetAngularVelocity();
}

void Rigidbody2D::ReleaseBody() {
    // Colliders still switched on move to the next body up, or to static bodies of their own.
    std::vector<Collider2D*>& attached = m_colliders;
    // This list is shared with ReattachCollidersBelow, so neither may run inside the other's loop.
    // It is filled first because destroying fixtures changes the body's own list.
    attached.clear();
    for (b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        attached.push_back(Collider2D::FromFixture(*fixture));
    }
    for (Collider2D* collider : attached) {
        collider->DestroyFixture();
    }
    m_physics->ForgetBody(*m_body);
    m_physics->DestroyBody(*m_body);
    // Cleared before new fixtures are made, as the pointer now dangles.
    m_body = nullptr;
    for (Collider2D* collider : attached) {
        if (collider->IsActiveAndEnabled() && !collider->Owner().IsDestroying()) {
            collider->CreateFixture();
        }
    }
}

void Rigidbody2D::TeleportToTransform() {
    const Transform& transform = GetTransform();
    m_body->SetTransform(ToB2(transform.Position()), transform.Rotation() * kDegToRad);
    if (m_type != RigidbodyType2D::Static) {
        m_body->SetAwake(true);
    }
}

// The physics world marks this transform as being written, so these moves do not come back as
// teleports. With fixed rotation the transform keeps its own angle.
void Rigidbody2D::WriteToTransform() {
    Transform& transform = GetTransform();
    transform.SetPosition(FromB2(m_body->GetPosition()));
    if (!m_fixedRotation) {
        transform.SetRotation(m_body->GetAngle() * kRadToDeg);
    }
}

void Rigidbody2D::ApplyMass() {
    if (!m_body || m_type != RigidbodyType2D::Dynamic) {
        return;
    }
    // Box2D weighs the fixtures by area; keep their centre and spread, but our mass.
    m_body->ResetMassData();
    b2MassData mass;
    m_body->GetMassData(&mass);
    // Inertia scales with mass: fixtures weighing 4 with inertia 2 give 5 for a set mass of 10.
    // Without fixture mass it is 0, which avoids dividing by zero.
    mass.I = mass.mass > 0.0f ? mass.I * (m_mass / mass.mass) : 0.0f;
    mass.mass = m_mass;
    m_body->SetMassData(&mass);
}

void Rigidbody2D::ReattachCollidersBelow() {
    Owner().GetComponents(m_colliders, true);
    for (Collider2D* collider : m_colliders) {
        // Colliders without a fixture, or already on the right body, are left alone.
        if (collider->m_fixture && collider->FindAttachTarget() != collider->AttachedRigidbody()) {
            collider->Reattach();
        }
    }
}

} // namespace eng
