/*
 * Keeps a scene object's local pose and works out world values by recursing up the chain of
 * parents. World setters convert into the parent's space and end in the local setters, which
 * report position and rotation changes to the listeners down the subtree. SetParent and
 * DetachFromParent change the parent pointer and the parent's child list together, so the two stay
 * in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

namespace eng {

void Transform::SetLocalPosition(Vec2 position) {
    m_localPosition = position;
    NotifyMoved();
}

void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    NotifyMoved();
}

void Transform::SetLocalScale(Vec2 scale) {
    m_localScale = scale;
}

Vec2 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

float Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation;
}

// Multiplies axis by axis; rotations between the levels play no part.
Vec2 Transform::LossyScale() const {
    if (!m_parent) {
        return m_localScale;
    }
    const Vec2 parentScale = m_parent->LossyScale();
    return {parentScale.x * m_localScale.x, parentScale.y * m_localScale.y};
}

void Transform::SetPosition(Vec2 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(m_parent ? degrees - m_parent->Rotation() : degrees);
}

// Scales, rotates, then offsets, and hands the result up to the parent. With scale 2, rotation 90
// and position (1, 0), local (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    const Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vec2 inParent = Rotate(scaled, m_localRotation) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting at the top of the chain. A zero scale axis is
// divided by 1 instead, so the division stays finite.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec2 unrotated = Rotate(inParent - m_localPosition, -m_localRotation);
    const float sx = m_localScale.x != 0.0f ? m_localScale.x : 1.0f;
    const float sy = m_localScale.y != 0.0f ? m_localScale.y : 1.0f;
    return {unrotated.x / sx, unrotated.y / sy};
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == m_parent) {
        return;
    }
    // A cycle would make the recursive world reads endless, so the request is refused even where
    // asserts are compiled out.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        assert(!"a transform cannot become a child of itself or of its own descendant");
        return;
    }
    // World values and activity must be read before relinking, since afterwards they would come
    // from the new chain.
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec2 worldScale = LossyScale();
    const bool wasActive = m_owner.ActiveInHierarchy();

    if (m_parent) {
        std::erase(m_parent->m_children, this);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->m_children.push_back(this);
    }
    m_owner.RefreshActiveInHierarchy();
    if (keepWorldPosition) {
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5; a zero parent
        // axis keeps the world value.
        const Vec2 parentScale = m_parent ? m_parent->LossyScale() : Vec2::One();
        m_localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    } else {
        NotifyMoved();
    }
    // Comes last, when the links, the pose and the active state are already final.
    m_owner.OnParentChanged(wasActive);
}

void Transform::DetachFromParent() {
    if (m_parent) {
        std::erase(m_parent->m_children, this);
        m_parent = nullptr;
        m_owner.RefreshActiveInHierarchy();
    }
}

Transform& Transform::Root() {
    return m_parent ? m_parent->Root() : *this;
}

Transform* Transform::FindChild(const std::string& name) const {
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [&](Transform* t) { return t->Owner().Name() == name; });
    return found == m_children.end() ? nullptr : *found;
}

// A transform does not count as its own child, which is why SetParent tests for itself separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = m_parent; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Children are told too, because their world pose follows this one. Listeners must not change the
// child list being walked.
void Transform::NotifyMoved() {
    if (m_movedListener) {
        m_movedListener(*this, m_movedContext);
    }
    for (Transform* child : m_children) {
        child->NotifyMoved();
    }
}

} // namespace eng
