/*
 * Compares the trigger overlaps of kinematic bodies after a step with those of the step before and
 * reports the difference. Update gathers the current pairs in m_found, by a broad-phase query and
 * then an exact shape test, records ends for vanished pairs and begins for new ones, and swaps the
 * lists so that m_pairs is the state for the next call. The pairs hold raw fixture pointers
 * between steps, so a fixture must be forgotten before it is destroyed.
 */
#include "engine/physics/KinematicSensorPass.h"

#include "engine/physics/ContactRecorder.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace eng {
namespace {

/// Collects the fixtures whose broad-phase boxes overlap a query box.
class FixtureCollector final : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& found) : m_found(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_found.push_back(fixture);
        // Returning false would stop the query at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& m_found;
};

bool Overlap(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

} // namespace

void KinematicSensorPass::Update(const std::vector<b2Body*>& bodies, LayerCollisionMatrix& filter,
                                 ContactRecorder& recorder) {
    m_found.clear();
    for (b2Body* body : bodies) {
        // Box2D keeps no broad-phase boxes for a disabled body, so the query below would have none
        // to read.
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) {
            continue;
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            FindOverlaps(*body->GetWorld(), *fixture, filter);
        }
    }
    for (const Pair& pair : m_pairs) {
        if (!Contains(m_found, pair)) {
            recorder.RecordPassEnd(*pair.a, *pair.b);
        }
    }
    for (const Pair& pair : m_found) {
        if (!Contains(m_pairs, pair)) {
            recorder.RecordPassBegin(*pair.a, *pair.b);
        }
    }
    m_pairs.swap(m_found);
}

void KinematicSensorPass::FindOverlaps(b2World& world, b2Fixture& fixture, LayerCollisionMatrix& filter) {
    m_candidates.clear();
    FixtureCollector collector(m_candidates);
    // Broad-phase boxes are larger than the shapes, so this yields mere candidates; Overlap
    // decides.
    world.QueryAABB(&collector, fixture.GetAABB(0));
    for (b2Fixture* other : m_candidates) {
        const b2Body* otherBody = other->GetBody();
        // Box2D reports every contact with a dynamic body itself.
        if (otherBody == fixture.GetBody() || otherBody->GetType() == b2_dynamicBody) {
            continue;
        }
        if (!fixture.IsSensor() && !other->IsSensor()) {
            continue;
        }
        // The order within the pair does not matter, as SameAs accepts both.
        const Pair pair{&fixture, other};
        // Two kinematic bodies find each other twice.
        if (Contains(m_found, pair) || !filter.ShouldCollide(&fixture, other) || !Overlap(fixture, *other)) {
            continue;
        }
        // Added once per pair, whichever fixture found it first, so Update records a single begin
        // or end for it.
        m_found.push_back(pair);
    }
}

bool KinematicSensorPass::Contains(const std::vector<Pair>& pairs, const Pair& pair) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.SameAs(pair); });
}

template <class Predicate>
void KinematicSensorPass::EndPairsWhere(Predicate predicate, ContactRecorder& recorder) {
    for (const Pair& pair : m_pairs) {
        // Ends are recorded while the pairs are still listed and their fixtures alive, since the
        // recorder reads the colliders through them.
        if (predicate(pair)) {
            recorder.RecordTriggerEnd(*pair.a, *pair.b);
        }
    }
    std::erase_if(m_pairs, predicate);
}

void KinematicSensorPass::ForgetFixture(const b2Fixture& fixture, ContactRecorder& recorder) {
    EndPairsWhere([&](const Pair& pair) { return pair.Involves(&fixture); }, recorder);
}

void KinematicSensorPass::ForgetBody(const b2Body& body, ContactRecorder& recorder) {
    EndPairsWhere([&](const Pair& pair) { return pair.a->GetBody() == &body || pair.b->GetBody() == &body; },
                  recorder);
}

void KinematicSensorPass::HandOverBody(const b2Body& body, ContactRecorder& recorder) {
    const auto involvesBody = [&](const Pair& pair) {
        return pair.a->GetBody() == &body || pair.b->GetBody() == &body;
    };
    for (const Pair& pair : m_pairs) {
        if (involvesBody(pair)) {
            recorder.HoldEnd(*pair.a, *pair.b);
        }
    }
    // The pairs leave the list at once, or the next Update would miss them among the found ones
    // and record a second end.
    std::erase_if(m_pairs, involvesBody);
}

} // namespace eng
