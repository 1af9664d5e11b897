#pragma once

#include "engine/physics/FixturePairIndex.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>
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
/// After each step every fixture of every kinematic body is matched with the non-dynamic
/// fixtures around it, and the begins and ends against the previous step are recorded.
///
/// Only pairs with a trigger count, so only the triggers query the broad phase: a solid kinematic
/// fixture is matched with the triggers whose boxes reach it, and queries the broad phase itself
/// only when it meets two or more at once, where the broad phase's order decides which is heard
/// first. A pair that touched at the previous step, with neither body moved nor shape changed,
/// touches still, without a new shape test. The pairs found, and their order, are those of a
/// query from every kinematic fixture.
class KinematicSensorPass {
public:
    /// A broad-phase box and its fixture.
    struct Leaf {
        b2Fixture* fixture;
        b2AABB fatBox;
    };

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

    /// To be called whenever `fixture`'s shape is rewritten in place, so that its pairs are
    /// tested again.
    void ShapeChanged(const b2Fixture& fixture);

private:
    struct Pair {
        b2Fixture* a;
        b2Fixture* b;
        /// Where the two bodies were when the pair was found touching.
        b2Transform poseA;
        b2Transform poseB;
        static constexpr std::size_t kNew = static_cast<std::size_t>(-1);
        /// Where the pair stands among the previous step's, when it touched then too.
        std::size_t previous = kNew;
        /// Cleared when a shape of the pair is rewritten in place.
        bool shapesKept = true;
        /// Set, in the previous step's list, when the pair still touches.
        bool foundAgain = false;
        bool Involves(const b2Fixture* f) const { return a == f || b == f; }
        bool SameAs(const Pair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
    };
    /// A trigger on a non-dynamic body, with its broad-phase box and what its own query found.
    struct Sensor {
        b2Fixture* fixture;
        b2AABB fatBox;
        std::size_t firstCandidate;
        std::size_t candidateEnd;
        /// Where its box comes in the broad phase's walk.
        std::size_t leafOrder;
    };

    /// False when some fixture has more than one broad-phase box; the pass then queries from
    /// every kinematic fixture.
    bool QuerySensors(b2World& world, const std::vector<b2Body*>& bodies);
    /// Every broad-phase box, in the order a query meets them.
    void GatherLeaves(const b2World& world);
    /// What a broad-phase query of `box` would report, in its order.
    void CollectOverlapping(const b2AABB& box, std::vector<b2Fixture*>& found) const;
    void MatchSolid(b2Fixture& fixture, LayerCollisionMatrix& filter);
    void MatchCandidates(b2Fixture& fixture, std::size_t first, std::size_t end,
                         LayerCollisionMatrix& filter);
    void QueryAndMatch(b2World& world, b2Fixture& fixture, LayerCollisionMatrix& filter);
    /// Whether `fixture` and `other` are a new touching pair for this step, as the query from
    /// `fixture` sees it.
    bool Matches(b2Fixture& fixture, b2Fixture& other, LayerCollisionMatrix& filter);
    /// Whether the two touch; `previous` is where the pair stands among the previous step's.
    bool Touch(b2Fixture& a, b2Fixture& b, std::size_t& previous) const;
    /// Whether the pair was found already in this step.
    bool FoundAlready(const b2Fixture* a, const b2Fixture* b) const;
    void AddFound(const Pair& pair);
    template <class Predicate> void EndPairsWhere(Predicate predicate, ContactRecorder& recorder);

    std::vector<Pair> m_pairs;
    std::vector<Pair> m_found;
    std::vector<Sensor> m_sensors;
    std::vector<b2Fixture*> m_candidates;
    /// A trigger a solid fixture touches, and where the pair stood at the previous step.
    struct Partner {
        const Sensor* sensor;
        std::size_t previous;
    };
    std::vector<Partner> m_partners;
    std::vector<Leaf> m_leaves;
    /// Where each broad-phase proxy's box stands in `m_leaves`, by proxy id.
    std::vector<std::int32_t> m_leafOfProxy;
    FixturePairIndex m_pairIndex;
    FixturePairIndex m_foundIndex;
};

} // namespace eng
