/*
 * Turns Box2D's contact callbacks, and the begins and ends handed in by a separate pass over
 * kinematic bodies, into one queue of events. A trigger begin first looks for a held or still
 * queued end of the same pair, and the two cancel, so a contact that only changed hands leaves no
 * trace. A solid contact either queues a begin with its manifold data or, when a one-way collider
 * is passing through, joins a list that PreSolve reads to keep it disabled. Held ends count calls
 * of ReleaseHeldEnds, not time.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/KinematicRest.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace eng {
namespace {

// Only a polygon's radius is padding around its corners. A circle's radius is its real size, and
// adding it to the reach would let a circle count as above a surface it is already deep in.
float Skin(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_polygon ? shape.m_radius : 0.0f;
}

} // namespace

// Keeps the collider and its generation, not the fixture, which may be gone by the time the queue
// is dispatched. Without a collider the side is a null reference with generation 0.
ContactSide ContactRecorder::SideOf(const b2Fixture& fixture) {
    Collider2D* collider = Collider2D::FromFixture(fixture);
    return {Ref<Collider2D>(collider), collider ? collider->FixtureGeneration() : 0u};
}

void ContactRecorder::Record(ContactEvent::Kind kind, const b2Fixture& a, const b2Fixture& b) {
    ContactEvent& event = m_queue.emplace_back();
    event.kind = kind;
    event.a = SideOf(a);
    event.b = SideOf(b);
}

bool ContactRecorder::CancelQueued(ContactEvent::Kind kind, const b2Fixture& a, const b2Fixture& b) {
    const ContactSide sideA = SideOf(a);
    const ContactSide sideB = SideOf(b);
    // The two sides may have been recorded in either order, so both are tried. Only the earliest
    // match goes, and the other events keep their order.
    const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const ContactEvent& event) {
        return event.kind == kind &&
               ((event.a == sideA && event.b == sideB) || (event.a == sideB && event.b == sideA));
    });
    if (found == m_queue.end()) {
        return false;
    }
    m_queue.erase(found);
    return true;
}

void ContactRecorder::RecordTriggerBegin(const b2Fixture& a, const b2Fixture& b) {
    Record(ContactEvent::Kind::TriggerBegin, a, b);
}

void ContactRecorder::RecordTriggerEnd(const b2Fixture& a, const b2Fixture& b) {
    Record(ContactEvent::Kind::TriggerEnd, a, b);
}

void ContactRecorder::HoldEnd(const b2Fixture& a, const b2Fixture& b) {
    // The step count is left out here, so it starts at kHandoverSteps.
    m_heldEnds.push_back({SideOf(a), SideOf(b)});
}

bool ContactRecorder::ClaimHeldEnd(const ContactSide& a, const ContactSide& b) {
    const auto found = std::find_if(m_heldEnds.begin(), m_heldEnds.end(), [&](const HeldEnd& held) {
        return (held.a == a && held.b == b) || (held.a == b && held.b == a);
    });
    if (found == m_heldEnds.end()) {
        return false;
    }
    m_heldEnds.erase(found);
    return true;
}

void ContactRecorder::ReleaseHeldEnds() {
    for (HeldEnd& held : m_heldEnds) {
        // An end held with 3 steps left goes to 2, then 1, then 0, and is queued by the third
        // call.
        if (--held.stepsLeft <= 0) {
            ContactEvent& event = m_queue.emplace_back();
            event.kind = ContactEvent::Kind::TriggerEnd;
            event.a = held.a;
            event.b = held.b;
        }
    }
    std::erase_if(m_heldEnds, [](const HeldEnd& held) { return held.stepsLeft <= 0; });
}

void ContactRecorder::RecordPassBegin(const b2Fixture& a, const b2Fixture& b) {
    if (ClaimHeldEnd(SideOf(a), SideOf(b))) {
        return;
    }
    // An end still in the queue has not reached the game, so removing it makes the contact look
    // unbroken.
    if (!CancelQueued(ContactEvent::Kind::TriggerEnd, a, b)) {
        RecordTriggerBegin(a, b);
    }
}

void ContactRecorder::RecordPassEnd(const b2Fixture& a, const b2Fixture& b) {
    // A begin the game has not heard of yet is withdrawn, and then no end is due either.
    if (!CancelQueued(ContactEvent::Kind::TriggerBegin, a, b)) {
        RecordTriggerEnd(a, b);
    }
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    KinematicRest::WakeForContact(*contact);
    const b2Fixture& a = *contact->GetFixtureA();
    const b2Fixture& b = *contact->GetFixtureB();
    if (a.IsSensor() || b.IsSensor()) {
        // A body switched from kinematic to dynamic handed its contacts over, and Box2D now
        // finds them again: the held end and this begin cancel out.
        if (ClaimHeldEnd(SideOf(a), SideOf(b))) {
            return;
        }
        if (!CancelQueued(ContactEvent::Kind::TriggerEnd, a, b)) {
            RecordTriggerBegin(a, b);
        }
        return;
    }
    // Decided once, when the contact begins. It then stays on the list until it ends, so a shape
    // halfway through is not suddenly caught.
    if (PassesThrough(*contact)) {
        m_passing.push_back(contact);
        return;
    }
    Record(ContactEvent::Kind::CollisionBegin, a, b);
    // Record has just appended this event, so it is the last one.
    ContactEvent& event = m_queue.back();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.normal = FromB2(manifold.normal);
    event.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < event.pointCount; ++i) {
        event.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
    }
    // Read before Box2D solves this contact, so these are the speeds of approach, not those after
    // the impact.
    event.velocityA = FromB2(a.GetBody()->GetLinearVelocity());
    event.velocityB = FromB2(b.GetBody()->GetLinearVelocity());
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    (void)oldManifold;
    if (std::find(m_passing.begin(), m_passing.end(), contact) != m_passing.end()) {
        contact->SetEnabled(false);
    }
}

// The one-way collider is the mover here: it stays solid only while it comes down onto the other
// shape. If both are one-way, each must pass its own test.
bool ContactRecorder::PassesThrough(const b2Contact& contact) {
    const b2Fixture& a = *contact.GetFixtureA();
    const b2Fixture& b = *contact.GetFixtureB();
    const Collider2D* colliderA = Collider2D::FromFixture(a);
    const Collider2D* colliderB = Collider2D::FromFixture(b);
    if (colliderA && colliderA->IsOneWay() && !ComesDownOnto(a, b)) {
        return true;
    }
    return colliderB && colliderB->IsOneWay() && !ComesDownOnto(b, a);
}

bool ContactRecorder::ComesDownOnto(const b2Fixture& mover, const b2Fixture& ground) {
    // Contacts begin before the step's solve: the velocities are the ones that moved the shapes
    // into touch in the previous step, so a shape coming down can be at most that far in.
    const float fallSpeed = ground.GetBody()->GetLinearVelocity().y - mover.GetBody()->GetLinearVelocity().y;
    // The speed is relative: a mover at -3 over ground at 1 gives 4. Zero goes on to the box test,
    // so a shape at rest can still count.
    if (fallSpeed < 0.0f) {
        return false;
    }
    b2AABB moverBox;
    b2AABB groundBox;
    mover.GetShape()->ComputeAABB(&moverBox, mover.GetBody()->GetTransform(), 0);
    ground.GetShape()->ComputeAABB(&groundBox, ground.GetBody()->GetTransform(), 0);
    // Box2D pads polygons with a skin, and lets touching shapes sink in by its slop.
    const float reach = fallSpeed * Time::kFixedDeltaTime + Skin(*mover.GetShape()) +
                        Skin(*ground.GetShape()) + b2_linearSlop;
    // With the ground's top at 2.0 and a reach of 0.1, a mover whose bottom is at 1.95 passes and
    // one at 1.5 does not.
    return moverBox.lowerBound.y >= groundBox.upperBound.y - reach;
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Box2D may reuse the contact's memory, and an entry left behind would then switch off an
    // unrelated contact.
    std::erase(m_passing, contact);
    const b2Fixture& a = *contact->GetFixtureA();
    const b2Fixture& b = *contact->GetFixtureB();
    // Solid contacts have no end hook in the engine.
    if (a.IsSensor() || b.IsSensor()) {
        RecordTriggerEnd(a, b);
    }
}

} // namespace eng
