#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/KinematicRest.h"
#include "engine/physics/KinematicSensorPass.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
struct b2BodyDef;
class b2Fixture;
class b2World;
struct b2Profile;

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

/// Whether a query (ray cast, overlap) sees trigger colliders.
enum class QueryTriggers { Hit, Ignore };

/// The 2D physics of a world: Box2D 2.4 stepped once per fixed step, the collision matrix of
/// the layers, ray casts and overlap tests. Add it to the world before building any scene
/// (`world.AddService<PhysicsWorld>()`); bodies and colliders made without it stay inert.
///
/// Each fixed step (`OnFixedStep`, after every `FixedUpdate`): Box2D steps by
/// `Time::kFixedDeltaTime`, the kinematic trigger pass runs, moved bodies write their poses to
/// their transforms, then the queued contacts reach the game: trigger begins and ends
/// (`OnTriggerEnter2D`/`OnTriggerExit2D`) and collision begins (`OnCollisionEnter2D`), each to the
/// components of both colliders' own objects. A contact whose collider was switched off,
/// deactivated or destroyed before its turn is skipped; every trigger end follows a delivered
/// begin. Switching a collider off or deactivating its object ends its trigger contacts: the other
/// side hears the end at the next dispatch (while the other is still alive).
class PhysicsWorld final : public WorldService {
public:
    /// Every layer, for queries.
    static constexpr std::uint32_t kAllLayers = ~0u;
    /// The mask bit of one layer (0–31).
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;

    /// Box2D times every phase of its step for `b2World::GetProfile`, reading the clock a dozen
    /// times per island whether or not anybody looks. Where Box2D is a shared library the engine
    /// supplies that timer itself (`OwnsStepTimer`), and it reads the clock only while step
    /// profiling is on (for every physics world; off at start); the profile reads zero otherwise.
    static void SetStepProfiling(bool on);
    static bool IsStepProfiling();
    /// False where Box2D keeps its own timer, which cannot be switched off.
    static bool OwnsStepTimer();
    /// How long the last step's phases took, ms (zeros while step profiling is off).
    const b2Profile& StepProfile() const;
    /// How many bodies Box2D holds: those of active objects' rigidbodies and of running colliders,
    /// never of objects put away.
    int BodyCount() const;

    /// Gravity in units per second squared; applies from the next step.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// Lets colliders on layers `a` and `b` (0–31) touch, or not; both ways. Every pair touches at
    /// first. Existing contacts between them end at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayerCollides(int a, int b) const { return m_layers.Collides(a, b); }

    /// The nearest collider on the ray from `origin` along `direction` (any length but zero) for
    /// `distance` units, on a layer of `layerMask`. A ray that starts inside a collider hits it at
    /// distance 0. Colliders switched off and inactive objects are never hit.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                        std::uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Hit) const;
    /// Every collider on that ray, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Hit) const;
    /// The first collider found overlapping the circle (touching counts), or null. Valid until
    /// the end of the frame; keep a `Ref` beyond.
    Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Hit) const;
    /// Every collider overlapping the circle.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit) const;

    void OnFixedStep(World& world) override;

private:
    /// Every hit of the ray into `hits` (emptied first), nearest first.
    void CollectRaycastHits(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                            QueryTriggers triggers, std::vector<RaycastHit2D>& hits) const;
    /// Every collider overlapping the circle into `found` (emptied first).
    void CollectOverlaps(Vec2 center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                         std::vector<Collider2D*>& found) const;
    friend class Collider2D;
    friend class Rigidbody2D;

    class QueryFilter;

    b2World& Box2D() { return *m_world; }
    /// Bodies are made, destroyed and switched on and off through these, so that the world knows
    /// when its list of enabled bodies must be worked out again.
    b2Body* CreateBody(const b2BodyDef& def);
    void DestroyBody(b2Body& body);
    void SetBodyEnabled(b2Body& body, bool enabled);
    /// A body changed its type.
    void BodiesChanged() { m_enabledBodiesStale = true; }
    /// The enabled bodies in Box2D's own order, so that the step's own passes visit what runs, in
    /// the order a walk over every body would.
    const std::vector<b2Body*>& EnabledBodies();
    LayerCollisionMatrix& Layers() { return m_layers; }
    /// Lets the physics follow `transform` when code moves it (or a parent).
    void WatchTransform(Transform& transform);
    static void OnTransformMoved(Transform& transform, void* physics);
    /// Ends the contacts of a fixture or body that is going away; legal outside a step only.
    void ForgetFixture(const b2Fixture& fixture) { m_sensorPass.ForgetFixture(fixture, m_recorder); }
    void ForgetBody(const b2Body& body) { m_sensorPass.ForgetBody(body, m_recorder); }
    void HandOverBody(const b2Body& body) { m_sensorPass.HandOverBody(body, m_recorder); }
    /// After a fixture's shape is rewritten in place.
    void ShapeChanged(const b2Fixture& fixture) { m_sensorPass.ShapeChanged(fixture); }

    void SyncCollidersWithScene();
    void WriteBodiesToTransforms();
    void DispatchContacts(World& world);
    void DispatchTriggerBegin(World& world, const ContactEvent& event);
    void DispatchTriggerEnd(World& world, const ContactEvent& event);
    void DispatchCollisionBegin(World& world, const ContactEvent& event);

    std::unique_ptr<b2World> m_world;
    LayerCollisionMatrix m_layers;
    ContactRecorder m_recorder;
    KinematicSensorPass m_sensorPass;
    KinematicRest m_rest;
    /// Trigger contacts whose begin the game has heard and whose end it has not.
    std::vector<std::pair<ContactSide, ContactSide>> m_touchingTriggers;
    /// The transform the physics is writing, whose move it must not follow.
    const Transform* m_writingTransform = nullptr;
    std::vector<std::pair<int, Rigidbody2D*>> m_moved;
    std::vector<b2Body*> m_enabledBodies;
    bool m_enabledBodiesStale = true;
    // Reused by the queries, which run every step, so that they allocate only for what they return.
    mutable std::vector<b2Fixture*> m_queryFixtures;
    mutable std::vector<std::pair<b2Fixture*, RaycastHit2D>> m_rayHits;
    mutable std::vector<RaycastHit2D> m_hits;
    mutable std::vector<Collider2D*> m_overlaps;
};

} // namespace eng
