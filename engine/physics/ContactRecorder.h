#pragma once

#include "engine/physics/ContactEvent.h"

#include <box2d/b2_world_callbacks.h>

#include <utility>
#include <vector>

class b2Fixture;

namespace eng {

/// Box2D's contact listener. Box2D forbids changing the world inside its callbacks, so this
/// only records: the physics world dispatches the queue to the game after the step.
/// Fixtures destroyed outside a step (a collider switched off, a body disabled) also end their
/// contacts here, and wait in the queue for the next dispatch.
class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Keeps the contacts of one-way colliders that pass through switched off, step after step.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// Records a trigger contact found outside Box2D's own contact list.
    void RecordTriggerBegin(const b2Fixture& a, const b2Fixture& b);
    void RecordTriggerEnd(const b2Fixture& a, const b2Fixture& b);
    /// The kinematic pass's begins and ends after a step. A body that changed between kinematic
    /// and dynamic hands its trigger contacts over between Box2D and the pass: the end and the
    /// begin of that handover, queued in the same step, cancel out instead of being reported.
    void RecordPassBegin(const b2Fixture& a, const b2Fixture& b);
    void RecordPassEnd(const b2Fixture& a, const b2Fixture& b);

    /// A body that just became dynamic leaves the pass's care, and Box2D finds its trigger
    /// contacts again only a step or two later. Its ends are held back meanwhile: Box2D's begin
    /// for the same pair cancels one; one that no begin claims is reported after `kHandoverSteps`.
    void HoldEnd(const b2Fixture& a, const b2Fixture& b);
    /// Counts one step down for the held ends; call once after every step.
    void ReleaseHeldEnds();

    std::vector<ContactEvent>& Queue() { return m_queue; }

private:
    static constexpr int kHandoverSteps = 3;
    struct HeldEnd {
        ContactSide a;
        ContactSide b;
        int stepsLeft = kHandoverSteps;
    };
    /// Removes a held end between the two sides; false when there is none.
    bool ClaimHeldEnd(const ContactSide& a, const ContactSide& b);

    static ContactSide SideOf(const b2Fixture& fixture);
    void Record(ContactEvent::Kind kind, const b2Fixture& a, const b2Fixture& b);
    /// Removes a queued event of `kind` between the two fixtures; false when there is none.
    bool CancelQueued(ContactEvent::Kind kind, const b2Fixture& a, const b2Fixture& b);

    /// Whether a solid contact that begins now is one of a one-way collider passing through.
    static bool PassesThrough(const b2Contact& contact);
    /// Whether `mover`'s whole shape comes down onto `ground` (or rests on it) from above its top.
    static bool ComesDownOnto(const b2Fixture& mover, const b2Fixture& ground);

    std::vector<ContactEvent> m_queue;
    std::vector<HeldEnd> m_heldEnds;
    /// Solid contacts that pass through until they end; Box2D re-enables every contact each step.
    std::vector<const b2Contact*> m_passing;
};

} // namespace eng
