/*
 * Rebuilds, after each step, the list of touching trigger pairs between kinematic fixtures and
 * non-dynamic ones, and reports how it differs from the previous step's list. Update first tries
 * to walk the broad phase once: triggers then take their candidates from the gathered boxes, and
 * solid fixtures are checked against the triggers. If that is not possible, every kinematic
 * fixture runs its own query. Both routes pass through Touch and AddFound to fill m_found, which
 * finally becomes m_pairs. Pairs hold plain fixture pointers, so a fixture must be forgotten
 * before it is destroyed.
 */
#include "engine/physics/KinematicSensorPass.h"

#include "engine/physics/ClearOverlap.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace eng {
namespace {

/// Collects the fixtures whose broad-phase boxes overlap a query box, in the broad phase's order,
/// and the box of one fixture of interest among them (the querying fixture's own).
class FixtureCollector final {
public:
    FixtureCollector(const b2BroadPhase& broadPhase, std::vector<b2Fixture*>& found, const b2Fixture* own)
        : m_broadPhase(broadPhase), m_found(found), m_own(own) {}
    bool QueryCallback(int proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
        m_found.push_back(proxy->fixture);
        if (proxy->fixture == m_own) {
            m_ownBox = m_broadPhase.GetFatAABB(proxyId);
        }
        // Returning false would stop the tree query at this box.
        return true;
    }
    /// Empty when the fixture's own box was not met.
    const std::optional<b2AABB>& OwnBox() const { return m_ownBox; }

private:
    const b2BroadPhase& m_broadPhase;
    std::vector<b2Fixture*>& m_found;
    const b2Fixture* m_own;
    std::optional<b2AABB> m_ownBox;
};

/// The same query as `b2World::QueryAABB`, from `fixture`'s own box.
std::optional<b2AABB> Query(const b2World& world, const b2Fixture& fixture, std::vector<b2Fixture*>& found) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    FixtureCollector collector(broadPhase, found, &fixture);
    broadPhase.Query(&collector, fixture.GetAABB(0));
    return collector.OwnBox();
}

/// Every broad-phase box with its fixture, in the order a query walks them.
class LeafCollector final {
public:
    LeafCollector(const b2BroadPhase& broadPhase, std::vector<KinematicSensorPass::Leaf>& leaves,
                  std::vector<std::int32_t>& leafOfProxy)
        : m_broadPhase(broadPhase), m_leaves(leaves), m_leafOfProxy(leafOfProxy) {}
    bool QueryCallback(int proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
        if (static_cast<std::size_t>(proxyId) >= m_leafOfProxy.size()) {
            // Ids need not arrive in order, so the ids skipped over are filled with -1, meaning no
            // leaf.
            m_leafOfProxy.resize(static_cast<std::size_t>(proxyId) + 1, -1);
        }
        // The size before the push is the place this leaf is about to take.
        m_leafOfProxy[static_cast<std::size_t>(proxyId)] = static_cast<std::int32_t>(m_leaves.size());
        m_leaves.push_back({proxy->fixture, m_broadPhase.GetFatAABB(proxyId)});
        return true;
    }

private:
    const b2BroadPhase& m_broadPhase;
    std::vector<KinematicSensorPass::Leaf>& m_leaves;
    std::vector<std::int32_t>& m_leafOfProxy;
};

/// The broad-phase proxy of a fixture's only child. Box2D keeps it to itself, but hands out a
/// reference to its box, the proxy's first member.
const b2FixtureProxy& ProxyOf(const b2Fixture& fixture) {
    // The cast below holds only while the box is the proxy's first member; a Box2D with another
    // layout fails to build here instead of reading wrong memory.
    static_assert(offsetof(b2FixtureProxy, aabb) == 0);
    return *reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0));
}

// Compares bits, with no tolerance, so even the slightest move counts. Equal values with different
// bits, such as 0.0 and -0.0, only cost a new shape test.
bool SamePose(const b2Transform& a, const b2Transform& b) {
    return std::memcmp(&a, &b, sizeof(b2Transform)) == 0;
}

/// Whether the pair may have been found already this step: only a pair of two kinematic bodies is
/// found twice, once from each side.
bool FoundFromBothSides(const b2Fixture& other) {
    return other.GetBody()->GetType() == b2_kinematicBody;
}

bool CanSense(const b2Fixture& fixture, const b2Fixture& other) {
    const b2Body* otherBody = other.GetBody();
    // Box2D reports every contact with a dynamic body itself.
    return otherBody != fixture.GetBody() && otherBody->GetType() != b2_dynamicBody &&
           (fixture.IsSensor() || other.IsSensor());
}

} // namespace

void KinematicSensorPass::Update(const std::vector<b2Body*>& bodies, LayerCollisionMatrix& filter,
                                 ContactRecorder& recorder) {
    // After the swap at the end of the last call, this still holds the pairs of the step before.
    m_found.clear();
    m_foundIndex.Clear();
    m_pairIndex.Clear();
    // Touch uses this index to find a pair's place in the previous step's list, so m_pairs must
    // not change until the matching is done.
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        m_pairIndex.Add(m_pairs[i].a, m_pairs[i].b, i);
    }
    if (!bodies.empty()) {
        b2World& world = *bodies.front()->GetWorld();
        const bool sensorsQueried = QuerySensors(world, bodies);
        std::size_t nextSensor = 0;
        for (b2Body* body : bodies) {
            const bool kinematic = body->GetType() == b2_kinematicBody && body->IsEnabled();
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                const bool sensor = sensorsQueried && fixture->IsSensor() &&
                                    body->GetType() != b2_dynamicBody && body->IsEnabled();
                // QuerySensors walked the same bodies and fixtures under the same conditions, so
                // the n-th trigger met here is m_sensors[n]. Triggers of static bodies must
                // advance the count too, though they are skipped just below; a condition changed
                // in one place must change in the other.
                const Sensor* queried = sensor ? &m_sensors[nextSensor++] : nullptr;
                if (!kinematic) {
                    continue;
                }
                if (queried) {
                    MatchCandidates(*fixture, queried->firstCandidate, queried->candidateEnd, filter);
                } else if (sensorsQueried) {
                    MatchSolid(*fixture, filter);
                } else {
                    QueryAndMatch(world, *fixture, filter);
                }
            }
        }
    }
    // If the previous step had P and Q and this one found Q and R, Q is marked here, P is then
    // ended and R begun. The marks must be complete before the ends are sent. With no bodies
    // nothing is found, and every previous pair ends.
    for (const Pair& pair : m_found) {
        if (pair.previous != Pair::kNew) {
            m_pairs[pair.previous].foundAgain = true;
        }
    }
    for (const Pair& pair : m_pairs) {
        if (!pair.foundAgain) {
            recorder.RecordPassEnd(*pair.a, *pair.b);
        }
    }
    // Begins follow the ends, in the order the pairs were found.
    for (const Pair& pair : m_found) {
        if (pair.previous == Pair::kNew) {
            recorder.RecordPassBegin(*pair.a, *pair.b);
        }
    }
    // The places in Pair::previous refer to the old list, so the swap has to come last. It also
    // keeps the memory of both lists for the next step.
    m_pairs.swap(m_found);
}

// Either lists every enabled trigger on a non-dynamic body among those given, or empties both
// lists and returns false, so that Update never works from half a list.
bool KinematicSensorPass::QuerySensors(b2World& world, const std::vector<b2Body*>& bodies) {
    m_sensors.clear();
    m_candidates.clear();
    GatherLeaves(world);
    for (b2Body* body : bodies) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Checked for each fixture, solid and dynamic ones included, because the fast route
            // reads only the box of child 0.
            if (fixture->GetShape()->GetChildCount() != 1) {
                // A fixture with several broad-phase boxes: the plain way is right for it.
                m_sensors.clear();
                m_candidates.clear();
                return false;
            }
            if (!fixture->IsSensor() || body->GetType() == b2_dynamicBody || !body->IsEnabled()) {
                continue;
            }
            // Reached only for enabled bodies: Box2D destroys a body's proxies when it is
            // disabled, and ProxyOf needs one.
            const auto proxyId = static_cast<std::size_t>(ProxyOf(*fixture).proxyId);
            const std::int32_t leaf = proxyId < m_leafOfProxy.size() ? m_leafOfProxy[proxyId] : -1;
            const auto own = leaf >= 0 && m_leaves[static_cast<std::size_t>(leaf)].fixture == fixture
                                 ? m_leaves.begin() + leaf
                                 : m_leaves.end();
            // Without its gathered box a trigger has neither a fat box nor a place in the walk, so
            // the whole pass falls back to plain queries.
            if (own == m_leaves.end()) {
                m_sensors.clear();
                m_candidates.clear();
                return false;
            }
            const std::size_t first = m_candidates.size();
            // A static trigger gets an empty candidate range, first equal to end, but is still
            // listed because MatchSolid needs its box.
            if (body->GetType() == b2_kinematicBody) {
                // Only a moving trigger matches from its own candidates; the rest are met by them.
                CollectOverlapping(fixture->GetAABB(0), m_candidates);
            }
            // The range is kept as indices, since m_candidates may move in memory as later
            // triggers add to it.
            m_sensors.push_back({fixture, own->fatBox, first, m_candidates.size(),
                                 static_cast<std::size_t>(own - m_leaves.begin())});
        }
    }
    return true;
}

void KinematicSensorPass::GatherLeaves(const b2World& world) {
    m_leaves.clear();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // Clears the places of the last step but keeps the table's size, so a proxy that has gone
    // since reads as -1.
    std::fill(m_leafOfProxy.begin(), m_leafOfProxy.end(), -1);
    LeafCollector collector(broadPhase, m_leaves, m_leafOfProxy);
    constexpr float kFar = std::numeric_limits<float>::max();
    // A box over the whole float range overlaps every leaf, so a single query visits them all in
    // the tree's own order.
    broadPhase.Query(&collector, b2AABB{b2Vec2(-kFar, -kFar), b2Vec2(kFar, kFar)});
}

void KinematicSensorPass::CollectOverlapping(const b2AABB& box, std::vector<b2Fixture*>& found) const {
    // A query reports the boxes it meets in the order of a walk of the whole tree, since a branch's
    // box holds its leaves' boxes: the leaves in that order, filtered, are what it would report.
    for (const Leaf& leaf : m_leaves) {
        if (b2TestOverlap(leaf.fatBox, box)) {
            found.push_back(leaf.fixture);
        }
    }
}

void KinematicSensorPass::MatchSolid(b2Fixture& fixture, LayerCollisionMatrix& filter) {
    // Its own query would meet exactly the triggers whose broad-phase boxes reach its box.
    m_partners.clear();
    const b2AABB& box = fixture.GetAABB(0);
    for (const Sensor& sensor : m_sensors) {
        std::size_t previous = Pair::kNew;
        // The cheap box test comes first and the shape test last. FoundAlready keeps a pair of two
        // kinematic bodies from being added again from its second side.
        if (b2TestOverlap(sensor.fatBox, box) && CanSense(fixture, *sensor.fixture) &&
            !(FoundFromBothSides(*sensor.fixture) && FoundAlready(&fixture, sensor.fixture)) &&
            filter.ShouldCollide(&fixture, sensor.fixture) && Touch(fixture, *sensor.fixture, previous)) {
            // Points into m_sensors, which stays unchanged until the next QuerySensors.
            m_partners.push_back({&sensor, previous});
        }
    }
    // Heard in the broad phase's order, as its own query would hear them.
    std::sort(m_partners.begin(), m_partners.end(),
              [](const Partner& a, const Partner& b) { return a.sensor->leafOrder < b.sensor->leafOrder; });
    // Added only after the sort, because the order of m_found is the order in which begins are
    // recorded.
    for (const Partner& other : m_partners) {
        AddFound({&fixture, other.sensor->fixture, fixture.GetBody()->GetTransform(),
                  other.sensor->fixture->GetBody()->GetTransform(), other.previous});
    }
}

void KinematicSensorPass::QueryAndMatch(b2World& world, b2Fixture& fixture, LayerCollisionMatrix& filter) {
    // Uses the end of the shared list as scratch space and cuts it back afterwards, so repeated
    // queries reuse the same memory.
    const std::size_t first = m_candidates.size();
    Query(world, fixture, m_candidates);
    MatchCandidates(fixture, first, m_candidates.size(), filter);
    m_candidates.resize(first);
}

void KinematicSensorPass::MatchCandidates(b2Fixture& fixture, std::size_t first, std::size_t end,
                                          LayerCollisionMatrix& filter) {
    for (std::size_t i = first; i < end; ++i) {
        b2Fixture& other = *m_candidates[i];
        std::size_t previous = Pair::kNew;
        // Touch is last in the chain, so `previous` has been filled in whenever the pair is added.
        if (CanSense(fixture, other) && !(FoundFromBothSides(other) && FoundAlready(&fixture, &other)) &&
            filter.ShouldCollide(&fixture, &other) && Touch(fixture, other, previous)) {
            AddFound({&fixture, &other, fixture.GetBody()->GetTransform(), other.GetBody()->GetTransform(),
                      previous});
        }
    }
}

bool KinematicSensorPass::Touch(b2Fixture& a, b2Fixture& b, std::size_t& previous) const {
    const b2Transform& poseA = a.GetBody()->GetTransform();
    const b2Transform& poseB = b.GetBody()->GetTransform();
    const std::size_t place = m_pairIndex.Find(&a, &b);
    previous = place == FixturePairIndex::kNone ? Pair::kNew : place;
    // The stored poses belong to sides a and b in that order. A pair found from the other side
    // this time fails the check on `a` below and is simply tested anew.
    const Pair* pair = place == FixturePairIndex::kNone ? nullptr : &m_pairs[place];
    // The same shapes at the same poses give the same answer: a pair that touched still does.
    const bool kept = pair && pair->a == &a && pair->shapesKept && SamePose(pair->poseA, poseA) &&
                      SamePose(pair->poseB, poseB);
    if (kept) {
        return true;
    }
    // An empty result leaves the question open, and Box2D's general overlap test then decides.
    const std::optional<bool> clear = ClearOverlap(*a.GetShape(), poseA, *b.GetShape(), poseB);
    return clear ? *clear : b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, poseA, poseB);
}

bool KinematicSensorPass::FoundAlready(const b2Fixture* a, const b2Fixture* b) const {
    return m_foundIndex.Find(a, b) != FixturePairIndex::kNone;
}

// The only place where the list and its index grow, which keeps them in step. The size is read
// before the push, so it is the new pair's own place.
void KinematicSensorPass::AddFound(const Pair& pair) {
    m_foundIndex.Add(pair.a, pair.b, m_found.size());
    m_found.push_back(pair);
}

// Ends nothing by itself: the next Update tests the pair's shapes again, even at unchanged poses,
// and ends it only if they no longer touch. A pair found again starts with the flag set.
void KinematicSensorPass::ShapeChanged(const b2Fixture& fixture) {
    for (Pair& pair : m_pairs) {
        if (pair.Involves(&fixture)) {
            pair.shapesKept = false;
        }
    }
}

// Reports first and erases after, calling the predicate twice for a pair, so it must give the same
// answer both times. The ends go straight into the queue and do not cancel a begin still waiting
// there.
template <class Predicate>
void KinematicSensorPass::EndPairsWhere(Predicate predicate, ContactRecorder& recorder) {
    for (const Pair& pair : m_pairs) {
        if (predicate(pair)) {
            recorder.RecordTriggerEnd(*pair.a, *pair.b);
        }
    }
    std::erase_if(m_pairs, predicate);
}

// The fixture must still exist, since the recorder reads its collider to describe the side.
void KinematicSensorPass::ForgetFixture(const b2Fixture& fixture, ContactRecorder& recorder) {
    EndPairsWhere([&](const Pair& pair) { return pair.Involves(&fixture); }, recorder);
}

void KinematicSensorPass::ForgetBody(const b2Body& body, ContactRecorder& recorder) {
    EndPairsWhere([&](const Pair& pair) { return pair.a->GetBody() == &body || pair.b->GetBody() == &body; },
                  recorder);
}

// Matches pairs as ForgetBody does, but holds the ends back instead of queuing them. A begin for
// the same pair can then claim one; otherwise the third ReleaseHeldEnds reports it.
void KinematicSensorPass::HandOverBody(const b2Body& body, ContactRecorder& recorder) {
    const auto involvesBody = [&](const Pair& pair) {
        return pair.a->GetBody() == &body || pair.b->GetBody() == &body;
    };
    for (const Pair& pair : m_pairs) {
        if (involvesBody(pair)) {
            recorder.HoldEnd(*pair.a, *pair.b);
        }
    }
    // Left in the list, these pairs would not be found by the next Update and would be ended there
    // as well.
    std::erase_if(m_pairs, involvesBody);
}

} // namespace eng
