#pragma once

#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class ContactRecorder;
class LayerCollisionMatrix;

/// Finds the trigger contacts that Box2D leaves out. Box2D makes contacts only where a dynamic
/// body takes part, but a kinematic trigger (the camera's areas, a moving pickup) must still
/// sense static and kinematic colliders, and a kinematic body must sense static triggers.
/// After each step this tests every fixture of every kinematic body against the non-dynamic
/// fixtures around it, and records the begins and ends against the previous step.
class KinematicSensorPass {
public:
    /// Call after `b2World::Step`, outside Box2D's callbacks, with the world's enabled bodies in
    /// its own order.
    void Update(const std::vector<b2Body*>& bodies, LayerCollisionMatrix& filter, ContactRecorder& recorder);
    /// Ends, at once, every tracked contact of `fixture`, which is about to be destroyed.
    void ForgetFixture(const b2Fixture& fixture, ContactRecorder& recorder);
    /// Ends, at once, every tracked contact of a fixture of `body`, which is being disabled.
    void ForgetBody(const b2Body& body, ContactRecorder& recorder);
    /// Drops the pairs of a body that has just become dynamic; Box2D reports its contacts from
    /// now on, so their ends are held until Box2D has had the chance to find them again.
    void HandOverBody(const b2Body& body, ContactRecorder& recorder);
    /// Drops every tracked contact without reporting it (world shut-down).
    void Clear() { m_pairs.clear(); }

private:
    struct Pair {
        b2Fixture* a;
        b2Fixture* b;
        bool Involves(const b2Fixture* f) const { return a == f || b == f; }
        bool SameAs(const Pair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
    };

    void FindOverlaps(b2World& world, b2Fixture& fixture, LayerCollisionMatrix& filter);
    static bool Contains(const std::vector<Pair>& pairs, const Pair& pair);
    template <class Predicate> void EndPairsWhere(Predicate predicate, ContactRecorder& recorder);

    std::vector<Pair> m_pairs;
    std::vector<Pair> m_found;
    std::vector<b2Fixture*> m_candidates;
};

} // namespace eng
