#include "engine/physics/KinematicRest.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace eng {
namespace {

bool StandsStill(const b2Body& body) {
    const b2Vec2& velocity = body.GetLinearVelocity();
    return velocity.x == 0.0f && velocity.y == 0.0f && body.GetAngularVelocity() == 0.0f;
}

/// Box2D joins bodies into one island through solid contacts only: a trigger's never does.
bool IsSolid(const b2Contact& contact) {
    return !contact.GetFixtureA()->IsSensor() && !contact.GetFixtureB()->IsSensor();
}

bool TouchesSolid(const b2Body& body) {
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching() && IsSolid(*edge->contact)) {
            return true;
        }
    }
    return false;
}

void WakeIfResting(b2Body& body) {
    if (body.GetType() == b2_kinematicBody && !body.IsAwake()) {
        body.SetAwake(true);
    }
}

} // namespace

void KinematicRest::BeforeStep(const std::vector<b2Body*>& bodies) {
    m_stillBefore.swap(m_still);
    m_still.clear();
    for (b2Body* body : bodies) {
        if (body->GetType() != b2_kinematicBody) {
            continue;
        }
        const bool still = StandsStill(*body);
        if (still) {
            m_still.push_back(body);
        }
        // Still during the previous step too: a body that has just stopped may still have its
        // broad-phase box shrunk by its next step, which must then run.
        const bool rests = still && std::binary_search(m_stillBefore.begin(), m_stillBefore.end(), body) &&
                           !TouchesSolid(*body);
        if (rests == body->IsAwake()) {
            // Asleep, a body keeps its pose; Box2D clears a velocity and forces it has none of.
            body->SetAwake(!rests);
        }
    }
    std::sort(m_still.begin(), m_still.end());
}

void KinematicRest::WakeForContact(b2Contact& contact) {
    if (!IsSolid(contact)) {
        return;
    }
    WakeIfResting(*contact.GetFixtureA()->GetBody());
    WakeIfResting(*contact.GetFixtureB()->GetBody());
}

} // namespace eng
