/*
 * Keeps a game object's Box2D fixture in step with the object. Enabling creates the fixture on the
 * nearest rigidbody's body up the parent chain, or on a static body of its own; disabling or
 * destroying removes it. While it lives, setters write through to it, and FollowTransform and
 * SyncWithScene compare the scene with the remembered body, layer and pose, then rewrite the shape
 * in place or rebuild the fixture. While there is none, setters only store values, which the next
 * CreateFixture reads.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>

#include <cassert>
#include <cmath>

namespace eng {
namespace {

// Poses recomputed through the transform chain differ by rounding; this much is no change.
constexpr float kPoseTolerance = 1e-5f;

bool Near(float a, float b) {
    // The tolerance is absolute up to size 1 and relative above it: around 1000, values up to 0.01
    // apart count as equal.
    return std::abs(a - b) <= kPoseTolerance * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

bool Near(const ColliderPose& a, const ColliderPose& b) {
    return Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) && Near(a.angle, b.angle) &&
           Near(a.scale.x, b.scale.x) && Near(a.scale.y, b.scale.y);
}

b2Transform TransformOf(const Transform& transform) {
    return {ToB2(transform.Position()), b2Rot(transform.Rotation() * kDegToRad)};
}

} // namespace

Collider2D::~Collider2D() = default;

Collider2D* Collider2D::FromFixture(const b2Fixture& fixture) {
    // Box2D 2.4.1 offers the user data through a non-const accessor only.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void Collider2D::SetTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) {
        return;
    }
    m_isTrigger = isTrigger;
    // A live contact cannot change kind: start the fixture afresh.
    Reattach();
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    RefreshShape();
}

void Collider2D::SetFriction(float friction) {
    m_friction = friction;
    if (m_fixture) {
        m_fixture->SetFriction(friction);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = bounciness;
    if (m_fixture) {
        m_fixture->SetRestitution(bounciness);
    }
}

Rect Collider2D::Bounds() const {
    // Switched off, the shape is built where it would be, straight in world coordinates.
    const b2Shape* shape = m_fixture ? m_fixture->GetShape() : nullptr;
    b2Transform at = m_fixture ? m_fixture->GetBody()->GetTransform() : b2Transform();
    if (!shape) {
        at.SetIdentity();
        shape = &ScratchShape(WorldPose());
    }
    b2AABB box;
    shape->ComputeAABB(&box, at, 0);
    // Box2D pads polygons with a skin; the bounds are the shape's own.
    const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
    const b2Vec2 size = box.upperBound - box.lowerBound;
    // The skin lies on both sides, so the corner moves in by one skin and the size shrinks by two.
    // A circle keeps its m_radius, which is its real radius.
    return {box.lowerBound.x + skin, box.lowerBound.y + skin, size.x - 2 * skin, size.y - 2 * skin};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return m_fixture && m_fixture->TestPoint(ToB2(point));
}

void Collider2D::Awake() {
    // Without a physics service CreateFixture makes nothing. The other methods test m_fixture
    // before they use m_physics, so the null pointer is not followed.
    m_physics = GetWorld().FindService<PhysicsWorld>();
    if (m_physics) {
        m_physics->WatchTransform(GetTransform());
    }
}

void Collider2D::OnEnable() {
    CreateFixture();
}

void Collider2D::OnDisable() {
    DestroyFixture();
}

void Collider2D::OnDestroy() {
    DestroyFixture();
}

Rigidbody2D* Collider2D::FindAttachTarget() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        // A rigidbody that has no Box2D body at the moment is passed over, and the search goes on
        // to the parents.
        if (Rigidbody2D* body = t->Owner().GetComponent<Rigidbody2D>(); body && body->Body()) {
            return body;
        }
    }
    return nullptr;
}

ColliderPose Collider2D::WorldPose() const {
    const Transform& t = GetTransform();
    const Vec2 scale = t.LossyScale();
    // The sign of the scale is dropped, so a scale of (-2, 1) sizes the shape as (2, 1).
    return {t.TransformPoint(m_offset), t.Rotation() * kDegToRad, {std::abs(scale.x), std::abs(scale.y)}};
}

ColliderPose Collider2D::PoseOn(const b2Body& body) const {
    ColliderPose pose = WorldPose();
    // b2MulT applies the inverse of the body's transform. With the body at (10, 0) turned by 90
    // degrees, a world centre of (10, 2) becomes (2, 0) on the body.
    pose.center = FromB2(b2MulT(body.GetTransform(), ToB2(pose.center)));
    pose.angle -= body.GetAngle();
    return pose;
}

void Collider2D::CreateFixture() {
    if (!m_physics || m_fixture) {
        return;
    }
    b2World& world = m_physics->Box2D();
    assert(!world.IsLocked() && "colliders cannot change inside a physics step");
    if (world.IsLocked()) {
        return;
    }
    Rigidbody2D* rigidbody = FindAttachTarget();
    b2Body* body = rigidbody ? rigidbody->Body() : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        const b2Transform at = TransformOf(GetTransform());
        def.position = at.p;
        def.angle = at.q.GetAngle();
        m_ownBody = m_physics->CreateBody(def);
        body = m_ownBody;
    }
    // The pose is relative to the body, so the body has to be chosen or created first.
    m_pose = PoseOn(*body);
    const b2Shape& shape = ScratchShape(m_pose);

    b2FixtureDef def;
    def.shape = &shape;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.density = 1.0f;
    def.isSensor = m_isTrigger;
    // FromFixture reads this pointer back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_filterLayer = Owner().Layer();
    m_fixture = body->CreateFixture(&def);
    ++m_generation;
    m_attachedRigidbody = rigidbody;
    if (rigidbody) {
        // Box2D recomputes the body's mass when a fixture with density is added, so this has to
        // follow CreateFixture. Removing a fixture does the same, hence the matching call in
        // DestroyFixture.
        rigidbody->ApplyMass();
    }
}

const b2Shape& Collider2D::ScratchShape(const ColliderPose& pose) const {
    if (!m_shapeScratch) {
        m_shapeScratch = NewShape();
    }
    WriteShape(*m_shapeScratch, pose);
    return *m_shapeScratch;
}

void Collider2D::DestroyFixture() {
    if (!m_fixture) {
        return;
    }
    assert(!m_physics->Box2D().IsLocked() && "colliders cannot change inside a physics step");
    // Ending the contacts records their trigger ends for the next dispatch.
    m_physics->ForgetFixture(*m_fixture);
    m_fixture->GetBody()->DestroyFixture(m_fixture);
    m_fixture = nullptr;
    // The static body was made for this fixture alone, so it goes too. Clearing the pointer lets
    // the next CreateFixture choose a body anew.
    if (m_ownBody) {
        m_physics->DestroyBody(*m_ownBody);
        m_ownBody = nullptr;
    } else if (Rigidbody2D* rigidbody = m_attachedRigidbody.Get()) {
        rigidbody->ApplyMass();
    }
    m_attachedRigidbody = nullptr;
}

void Collider2D::Reattach() {
    if (m_fixture) {
        DestroyFixture();
        CreateFixture();
    }
}

void Collider2D::RefreshShape() {
    if (!m_fixture) {
        return;
    }
    b2Body& body = *m_fixture->GetBody();
    // Remembered so that later comparisons run against the pose the shape was last written with.
    m_pose = PoseOn(body);
    // The fixture itself stays, and with it its generation number, unlike in Reattach, which makes
    // a new one.
    WriteShape(*m_fixture->GetShape(), m_pose);
    m_physics->ShapeChanged(*m_fixture);
    // Re-placing the body at its own pose refreshes the broad-phase boxes of the new shape.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    if (Rigidbody2D* rigidbody = m_attachedRigidbody.Get()) {
        rigidbody->ApplyMass();
    }
}

void Collider2D::FollowTransform() {
    if (!m_fixture) {
        return;
    }
    // A new parent may bring another body (or none).
    if (FindAttachTarget() != m_attachedRigidbody.Get()) {
        Reattach();
        return;
    }
    if (m_ownBody) {
        const b2Transform at = TransformOf(GetTransform());
        // Moving the body carries the shape along, so the shape is not rewritten here. A changed
        // scale alters the pose on the body and is picked up by SyncWithScene.
        m_ownBody->SetTransform(at.p, at.q.GetAngle());
        return;
    }
    // An object that moved together with its body keeps the same relative pose and costs no
    // rewrite; a child shifted against the body does not.
    if (!Near(PoseOn(*m_fixture->GetBody()), m_pose)) {
        RefreshShape();
    }
}

void Collider2D::SyncWithScene() {
    if (!m_fixture) {
        return;
    }
    if (Owner().Layer() != m_filterLayer) {
        // Updated before Refilter, because the filter goes by this stored layer and not the
        // object's own.
        m_filterLayer = Owner().Layer();
        m_fixture->Refilter();
    }
    if (!Near(PoseOn(*m_fixture->GetBody()), m_pose)) {
        RefreshShape();
    }
}

} // namespace eng
