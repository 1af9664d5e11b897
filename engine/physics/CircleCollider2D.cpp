/*
 * Describes a circle to Box2D, with `NewShape` creating the shape and `WriteShape` setting its
 * centre and radius; the unchecked cast there needs a circle shape.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/Box2DMath.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cassert>

namespace eng {

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : m_radius(radius) {
    assert(radius > 0.0f && "a circle needs a positive radius");
    SetOffset(offset);
}

void CircleCollider2D::SetRadius(float radius) {
    assert(radius > 0.0f && "a circle needs a positive radius");
    m_radius = radius;
    RefreshShape();
}

std::unique_ptr<b2Shape> CircleCollider2D::NewShape() const {
    return std::make_unique<b2CircleShape>();
}

void CircleCollider2D::WriteShape(b2Shape& shape, const ColliderPose& pose) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(pose.center);
    // A circle cannot stretch, so the larger scale axis decides: radius 0.5 at scale (2, 3) gives
    // 1.5. The lower bound keeps the radius positive.
    circle.m_radius = std::max(b2_linearSlop, m_radius * std::max(pose.scale.x, pose.scale.y));
}

} // namespace eng
