#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// Where a collider's shape lies in the frame of the body it is attached to.
struct ColliderPose {
    Vec2 center;      ///< the offset point, in body coordinates
    float angle = 0;  ///< radians, relative to the body
    Vec2 scale{1, 1}; ///< absolute world scale of the collider's object

    bool operator==(const ColliderPose&) const = default;
};

/// Base of the collider components: one Box2D fixture on the body of the nearest `Rigidbody2D`
/// at or above its object, or on a static body of its own when there is none (moving such an
/// object by code moves the collider too). The fixture exists while the component runs:
/// `SetEnabled(false)` or deactivating the object destroys it, which ends its contacts, and
/// ray casts and overlap tests stop finding it.
///
/// Sizes and offsets are in the object's local units: the transform's scale applies. Friction
/// and bounciness are 0 by default (game code sets velocities). Layers come from the object
/// (`GameObject::SetLayer`); a layer or scale change takes effect at the next physics step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger (Box2D sensor) reports `OnTriggerEnter2D`/`Exit2D` and blocks nothing.
    /// Changing it ends the collider's current contacts.
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    /// A one-way collider (feet that land) stops on, and reports, only a solid collider it comes
    /// down onto with its whole shape from above that collider's top; against anything else, met
    /// from below or from the side, the two pass through each other until they part. Takes
    /// effect for contacts that begin after the change.
    bool IsOneWay() const { return m_isOneWay; }
    void SetOneWay(bool isOneWay) { m_isOneWay = isOneWay; }
    /// The shape's centre in the object's local units.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    /// The world-space box around the shape as it stands now.
    Rect Bounds() const;
    /// The body this collider moves with, or null for a collider on a static body of its own
    /// (or one that is switched off).
    Rigidbody2D* AttachedRigidbody() const { return m_attachedRigidbody.Get(); }
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 point) const;

    /// The collider that owns a fixture of the physics world. Engine use.
    static Collider2D* FromFixture(const b2Fixture& fixture);
    /// The layer Box2D's filter uses (the object's, as of the last step). Engine use.
    int FilterLayer() const { return m_filterLayer; }
    /// Counts the fixtures made so far, so that old contacts are told from new ones. Engine use.
    std::uint32_t FixtureGeneration() const { return m_generation; }
    /// The live fixture, or null while switched off. Engine use.
    const b2Fixture* Fixture() const { return m_fixture; }

protected:
    Collider2D() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A new shape of this collider's kind.
    virtual std::unique_ptr<b2Shape> NewShape() const = 0;
    /// Writes the collider's geometry at `pose` into `shape` (made by `NewShape`).
    virtual void WriteShape(b2Shape& shape, const ColliderPose& pose) const = 0;
    /// Call after changing the geometry: the live fixture follows at once.
    void RefreshShape();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindAttachTarget() const;
    /// The pose in world coordinates (as on a body at the origin), and on `body`.
    ColliderPose WorldPose() const;
    ColliderPose PoseOn(const b2Body& body) const;
    void CreateFixture();
    void DestroyFixture();
    /// The collider's shape at `pose`, in the scratch shape.
    const b2Shape& ScratchShape(const ColliderPose& pose) const;
    void Reattach();
    /// Follows the object after code moved it, or it changed parents.
    void FollowTransform();
    /// Catches changes that raise no notification: layer and scale.
    void SyncWithScene();

    PhysicsWorld* m_physics = nullptr;
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;
    Ref<Rigidbody2D> m_attachedRigidbody;
    ColliderPose m_pose;
    /// The shape handed to Box2D (which copies it) and measured for bounds, made once: a pooled
    /// collider switched on again allocates nothing for it.
    mutable std::unique_ptr<b2Shape> m_shapeScratch;
    std::uint32_t m_generation = 0;
    int m_filterLayer = 0;
    Vec2 m_offset;
    float m_friction = 0.0f;
    float m_bounciness = 0.0f;
    bool m_isTrigger = false;
    bool m_isOneWay = false;
};

} // namespace eng
