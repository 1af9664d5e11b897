#pragma once

#include <vector>

class b2Body;
class b2Contact;

namespace eng {

/// Lets kinematic bodies that stand still sit out Box2D's step. The world never lets bodies
/// sleep on their own (a teleported body would not wake a sleeping neighbour), so Box2D solves
/// every still platform as an island of its own at every step, which moves nothing: its pose,
/// its broad-phase box and the tree stay as they were. Such a body is put to sleep while it
/// stands still and touches no solid collider, and woken as soon as it moves or a solid contact of
/// it begins to touch (through `WakeForContact`, from the contact listener, before Box2D builds its
/// islands), so every island Box2D solves is the one it would have solved anyway, in the same
/// order.
class KinematicRest {
public:
    /// Call just before `b2World::Step`, with the world's enabled bodies.
    void BeforeStep(const std::vector<b2Body*>& bodies);
    /// Wakes a resting body of a solid contact that begins to touch. Legal inside Box2D's callbacks.
    static void WakeForContact(b2Contact& contact);

private:
    /// Kinematic bodies without velocity at the start of the previous step and of this one,
    /// sorted by address; only compared, never followed, so a body gone since does no harm.
    std::vector<const b2Body*> m_stillBefore;
    std::vector<const b2Body*> m_still;
};

} // namespace eng
