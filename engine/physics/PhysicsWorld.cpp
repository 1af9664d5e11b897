#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <box2d/b2_timer.h>

#include <algorithm>
#include <cassert>

#include <sys/time.h>

namespace eng {
namespace {

bool g_stepProfiling = false;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

/// The collider of a recorded side, if that very fixture still takes part in the simulation.
Collider2D* CurrentCollider(const ContactSide& side) {
    Collider2D* collider = side.collider.Get();
    if (!collider || !collider->Fixture() || collider->FixtureGeneration() != side.generation) {
        return nullptr;
    }
    return collider->Fixture()->GetBody()->IsEnabled() ? collider : nullptr;
}

bool SamePair(const std::pair<ContactSide, ContactSide>& pair, const ContactEvent& event) {
    return (pair.first == event.a && pair.second == event.b) ||
           (pair.first == event.b && pair.second == event.a);
}

Collision2D CollisionSeenBy(Collider2D& own, Collider2D& other, Vec2 normalTowardsOwn, Vec2 otherVelocity,
                            Vec2 ownVelocity, const ContactEvent& event) {
    Collision2D collision;
    collision.collider = &other;
    collision.ownCollider = &own;
    collision.gameObject = &other.Owner();
    collision.rigidbody = other.AttachedRigidbody();
    collision.normal = normalTowardsOwn;
    collision.relativeVelocity = otherVelocity - ownVelocity;
    collision.contactPoints = event.points;
    collision.contactCount = event.pointCount;
    return collision;
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

/// Which fixtures a query may report: by the object's current layer, and triggers or not.
class PhysicsWorld::QueryFilter {
public:
    QueryFilter(std::uint32_t layerMask, QueryTriggers triggers) : m_mask(layerMask), m_triggers(triggers) {}

    Collider2D* Accept(const b2Fixture& fixture) const {
        Collider2D* collider = Collider2D::FromFixture(fixture);
        if (!collider || (m_mask & LayerBit(collider->Owner().Layer())) == 0) {
            return nullptr;
        }
        return m_triggers == QueryTriggers::Ignore && fixture.IsSensor() ? nullptr : collider;
    }

private:
    std::uint32_t m_mask;
    QueryTriggers m_triggers;
};

namespace {

class FixtureQuery final : public b2QueryCallback {
public:
    explicit FixtureQuery(std::vector<b2Fixture*>& found) : m_found(found) { m_found.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        m_found.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& m_found;
};

class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(float length, std::vector<std::pair<b2Fixture*, RaycastHit2D>>& hits)
        : m_length(length), m_hits(hits) {
        m_hits.clear();
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        RaycastHit2D hit;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hit.distance = fraction * m_length;
        m_hits.emplace_back(fixture, hit);
        return 1.0f; // keep going: every hit is wanted
    }

private:
    float m_length;
    std::vector<std::pair<b2Fixture*, RaycastHit2D>>& m_hits;
};

/// Nearest first, hits at the same distance in the order found. A ray meets a handful of
/// colliders, and unlike `std::stable_sort` this needs no buffer.
void SortByDistance(std::vector<RaycastHit2D>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        const RaycastHit2D hit = hits[i];
        std::size_t at = i;
        for (; at > 0 && hit.distance < hits[at - 1].distance; --at) {
            hits[at] = hits[at - 1];
        }
        hits[at] = hit;
    }
}

} // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : m_world(std::make_unique<b2World>(ToB2(gravity))) {
    m_world->SetContactListener(&m_recorder);
    m_world->SetContactFilter(&m_layers);
    // Bodies teleported by code would not wake a sleeping neighbour; the game has few bodies.
    m_world->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(m_world->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    m_layers.Set(a, b, collide);
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->Refilter();
        }
    }
}

// --- Queries -----------------------------------------------------------------------------------

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  std::uint32_t layerMask, QueryTriggers triggers) const {
    CollectRaycastHits(origin, direction, distance, layerMask, triggers, m_hits);
    if (m_hits.empty()) {
        return std::nullopt;
    }
    return m_hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   std::uint32_t layerMask, QueryTriggers triggers) const {
    std::vector<RaycastHit2D> hits;
    CollectRaycastHits(origin, direction, distance, layerMask, triggers, hits);
    return hits;
}

void PhysicsWorld::CollectRaycastHits(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                      QueryTriggers triggers, std::vector<RaycastHit2D>& hits) const {
    hits.clear();
    const float length = direction.Length();
    assert(length > 0.0f && distance >= 0.0f && "a ray needs a direction and a distance of 0 or more");
    if (!(length > 0.0f) || !(distance >= 0.0f)) {
        return;
    }
    const Vec2 unit = direction / length;
    const QueryFilter filter(layerMask, triggers);

    // Box2D does not hit shapes around the ray's origin; such a collider is hit where the ray
    // starts, as the game expects. Those come first in `hits`.
    FixtureQuery around(m_queryFixtures);
    m_world->QueryAABB(&around, b2AABB{ToB2(origin), ToB2(origin)});
    for (b2Fixture* fixture : m_queryFixtures) {
        if (Collider2D* collider = filter.Accept(*fixture); collider && fixture->TestPoint(ToB2(origin))) {
            hits.push_back({collider, origin, -unit, 0.0f, 0.0f});
        }
    }
    const std::size_t inside = hits.size();
    if (distance > 0.0f) {
        RayCollector ray(distance, m_rayHits);
        m_world->RayCast(&ray, ToB2(origin), ToB2(origin + unit * distance));
        for (auto& [fixture, hit] : m_rayHits) {
            Collider2D* collider = filter.Accept(*fixture);
            const auto insideEnd = hits.begin() + static_cast<std::ptrdiff_t>(inside);
            // A collider has one fixture: the same collider is the same fixture.
            if (collider && std::none_of(hits.begin(), insideEnd,
                                         [&](const RaycastHit2D& h) { return h.collider == collider; })) {
                hit.collider = collider;
                hits.push_back(hit);
            }
        }
    }
    SortByDistance(hits);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                                        QueryTriggers triggers) const {
    CollectOverlaps(center, radius, layerMask, triggers, m_overlaps);
    return m_overlaps.empty() ? nullptr : m_overlaps.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                                                        QueryTriggers triggers) const {
    std::vector<Collider2D*> found;
    CollectOverlaps(center, radius, layerMask, triggers, found);
    return found;
}

void PhysicsWorld::CollectOverlaps(Vec2 center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                                   std::vector<Collider2D*>& found) const {
    found.clear();
    assert(radius >= 0.0f && "a circle's radius cannot be negative");
    if (!(radius >= 0.0f)) {
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    const b2Vec2 extent(radius, radius);
    FixtureQuery candidates(m_queryFixtures);
    m_world->QueryAABB(&candidates, b2AABB{circle.m_p - extent, circle.m_p + extent});

    const QueryFilter filter(layerMask, triggers);
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    for (b2Fixture* fixture : m_queryFixtures) {
        Collider2D* collider = filter.Accept(*fixture);
        if (collider &&
            b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) {
            found.push_back(collider);
        }
    }
}

// --- The step ----------------------------------------------------------------------------------

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
    m_enabledBodiesStale = true;
    return m_world->CreateBody(&def);
}

void PhysicsWorld::DestroyBody(b2Body& body) {
    m_enabledBodiesStale = true;
    m_world->DestroyBody(&body);
}

void PhysicsWorld::SetBodyEnabled(b2Body& body, bool enabled) {
    if (body.IsEnabled() != enabled) {
        m_enabledBodiesStale = true;
        body.SetEnabled(enabled);
    }
}

int PhysicsWorld::BodyCount() const {
    return m_world->GetBodyCount();
}

const std::vector<b2Body*>& PhysicsWorld::EnabledBodies() {
    // Bodies come and go a few times a second at most; the step runs fifty times.
    if (m_enabledBodiesStale) {
        m_enabledBodies.clear();
        for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
            if (body->IsEnabled()) {
                m_enabledBodies.push_back(body);
            }
        }
        m_enabledBodiesStale = false;
    }
    return m_enabledBodies;
}

void PhysicsWorld::OnFixedStep(World& world) {
    SyncCollidersWithScene();
    m_rest.BeforeStep(EnabledBodies());
    m_world->Step(Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    m_sensorPass.Update(EnabledBodies(), m_layers, m_recorder);
    m_recorder.ReleaseHeldEnds();
    WriteBodiesToTransforms();
    DispatchContacts(world);
}

void PhysicsWorld::SyncCollidersWithScene() {
    // A switched-off body's colliders catch up when it is switched on, before its next step.
    for (b2Body* body : EnabledBodies()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            Collider2D::FromFixture(*fixture)->SyncWithScene();
        }
    }
}

void PhysicsWorld::WriteBodiesToTransforms() {
    m_moved.clear();
    for (b2Body* body : EnabledBodies()) {
        auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
        if (rigidbody && body->GetType() != b2_staticBody && body->IsEnabled()) {
            m_moved.emplace_back(DepthOf(rigidbody->GetTransform()), rigidbody);
        }
    }
    // Children first: a parent written afterwards carries them along (and their bodies with them).
    // Deepest first, in body order within one depth; hierarchies are shallow, so a pass per depth
    // beats a sort and needs no buffer.
    int deepest = 0;
    for (const auto& moved : m_moved) {
        deepest = std::max(deepest, moved.first);
    }
    for (int depth = deepest; depth >= 0; --depth) {
        for (const auto& [bodyDepth, rigidbody] : m_moved) {
            if (bodyDepth == depth) {
                m_writingTransform = &rigidbody->GetTransform();
                rigidbody->WriteToTransform();
            }
        }
    }
    m_writingTransform = nullptr;
}

// --- Following transforms ----------------------------------------------------------------------

void PhysicsWorld::WatchTransform(Transform& transform) {
    transform.SetMovedListener(&PhysicsWorld::OnTransformMoved, this);
}

void PhysicsWorld::OnTransformMoved(Transform& transform, void* context) {
    const auto& physics = *static_cast<const PhysicsWorld*>(context);
    if (&transform == physics.m_writingTransform) {
        return;
    }
    const GameObject& owner = transform.Owner();
    // The body first: colliders on it measure their offsets from where it now is.
    owner.ForEachComponent<Rigidbody2D>([](Rigidbody2D& rigidbody) {
        if (rigidbody.Body()) {
            rigidbody.TeleportToTransform();
        }
    });
    owner.ForEachComponent<Collider2D>([](Collider2D& collider) { collider.FollowTransform(); });
}

// --- Contacts ----------------------------------------------------------------------------------

void PhysicsWorld::DispatchContacts(World& world) {
    // Hooks may end more contacts (switching colliders off, deactivating objects); those are
    // appended and heard in this same pass.
    std::vector<ContactEvent>& queue = m_recorder.Queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const ContactEvent event = queue[i];
        switch (event.kind) {
        case ContactEvent::Kind::TriggerBegin:
            DispatchTriggerBegin(world, event);
            break;
        case ContactEvent::Kind::TriggerEnd:
            DispatchTriggerEnd(world, event);
            break;
        case ContactEvent::Kind::CollisionBegin:
            DispatchCollisionBegin(world, event);
            break;
        }
    }
    queue.clear();
}

void PhysicsWorld::DispatchTriggerBegin(World& world, const ContactEvent& event) {
    Collider2D* a = CurrentCollider(event.a);
    Collider2D* b = CurrentCollider(event.b);
    if (!a || !b) {
        return;
    }
    m_touchingTriggers.emplace_back(event.a, event.b);
    world.SendTriggerEnter(a->Owner(), *b);
    world.SendTriggerEnter(b->Owner(), *a);
}

void PhysicsWorld::DispatchTriggerEnd(World& world, const ContactEvent& event) {
    const auto touching = std::find_if(m_touchingTriggers.begin(), m_touchingTriggers.end(),
                                       [&](const auto& pair) { return SamePair(pair, event); });
    if (touching == m_touchingTriggers.end()) {
        return; // the game never heard this contact begin
    }
    m_touchingTriggers.erase(touching);
    // Switched off or deactivated is fine here (that is often why the contact ended); destroyed
    // is not, as the other side would be handed a collider that no longer exists.
    Collider2D* a = event.a.collider.Get();
    Collider2D* b = event.b.collider.Get();
    if (!a || !b) {
        return;
    }
    world.SendTriggerExit(a->Owner(), *b);
    world.SendTriggerExit(b->Owner(), *a);
}

void PhysicsWorld::DispatchCollisionBegin(World& world, const ContactEvent& event) {
    Collider2D* a = CurrentCollider(event.a);
    Collider2D* b = CurrentCollider(event.b);
    if (!a || !b) {
        return;
    }
    // Box2D's normal points from a to b.
    world.SendCollisionEnter(a->Owner(),
                             CollisionSeenBy(*a, *b, -event.normal, event.velocityB, event.velocityA, event));
    world.SendCollisionEnter(b->Owner(),
                             CollisionSeenBy(*b, *a, event.normal, event.velocityA, event.velocityB, event));
}

} // namespace eng

// --- Box2D's step timer --------------------------------------------------------------------------

namespace eng {

void PhysicsWorld::SetStepProfiling(bool on) {
    g_stepProfiling = on;
}

bool PhysicsWorld::IsStepProfiling() {
    return g_stepProfiling;
}

const b2Profile& PhysicsWorld::StepProfile() const {
    return m_world->GetProfile();
}

#if defined(AELORIA_OWN_BOX2D_TIMER) && defined(__linux__)

bool PhysicsWorld::OwnsStepTimer() {
    return true;
}

} // namespace eng

// Box2D's timer, measuring as Box2D does, but only while step profiling is on. These take the
// place of the shared library's own, which Box2D calls through the dynamic linker.

b2Timer::b2Timer() {
    Reset();
}

void b2Timer::Reset() {
    if (!eng::g_stepProfiling) {
        return;
    }
    timeval now;
    gettimeofday(&now, nullptr);
    m_start_sec = static_cast<unsigned long long>(now.tv_sec);
    m_start_usec = static_cast<unsigned long long>(now.tv_usec);
}

float b2Timer::GetMilliseconds() const {
    if (!eng::g_stepProfiling) {
        return 0.0f;
    }
    timeval now;
    gettimeofday(&now, nullptr);
    const double seconds = static_cast<double>(now.tv_sec) - static_cast<double>(m_start_sec);
    const double micros = static_cast<double>(now.tv_usec) - static_cast<double>(m_start_usec);
    return static_cast<float>(seconds * 1000.0 + micros * 0.001);
}

#else

bool PhysicsWorld::OwnsStepTimer() {
    return false;
}

} // namespace eng

#endif
