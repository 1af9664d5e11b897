#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace eng {

class GameObject;

/// Position, rotation about z and scale of a scene object, relative to its parent.
/// Each scene object has exactly one, reached through `GameObject::GetTransform()`.
/// World values are derived from the chain of parents on every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return m_owner; }

    /// Local values, relative to the parent (world values when there is none).
    Vec2 LocalPosition() const { return m_localPosition; }
    float LocalRotation() const { return m_localRotation; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);

    /// World position in world units.
    Vec2 Position() const;
    /// World rotation about z, in degrees counter-clockwise.
    float Rotation() const;
    /// World scale, the product of the scales up the chain.
    Vec2 LossyScale() const;
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    /// Moves by `delta` world units.
    void Translate(Vec2 delta) { SetPosition(Position() + delta); }

    /// From this transform's local space to world space, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* Parent() const { return m_parent; }
    /// Re-parents under `parent` (null: the top level). With `keepWorldPosition` the object stays
    /// where it is in the world; otherwise its local values are kept.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    /// The top of this transform's hierarchy (itself when it has no parent).
    Transform& Root();
    std::size_t ChildCount() const { return m_children.size(); }
    Transform& Child(std::size_t index) const { return *m_children[index]; }
    const std::vector<Transform*>& Children() const { return m_children; }
    /// The first direct child with that object name, or null.
    Transform* FindChild(const std::string& name) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Raised by the engine's physics when it owns this object's position; moving the transform by
    /// code tells the body through this callback.
    void SetMovedListener(void (*listener)(Transform&, void*), void* context) {
        m_movedListener = listener;
        m_movedContext = context;
    }

private:
    friend class World;
    void NotifyMoved();
    /// Leaves the parent without any activation change; for objects being destroyed.
    void DetachFromParent();

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec2 m_localPosition;
    float m_localRotation = 0.0f;
    Vec2 m_localScale = Vec2::One();
    void (*m_movedListener)(Transform&, void*) = nullptr;
    void* m_movedContext = nullptr;
};

} // namespace eng
