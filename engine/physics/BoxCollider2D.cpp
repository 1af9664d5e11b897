/*
 * Describes a rectangle to Box2D: `NewShape` creates an empty polygon, and `WriteShape` fills it
 * from the stored size and the given pose. `WriteShape` casts without a check, so it must be given
 * a polygon shape such as `NewShape` makes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Box2DMath.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

// Box2D cannot weigh or collide a box thinner than its contact skin.
constexpr float kMinHalfExtent = b2_linearSlop;

} // namespace

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : m_size(size) {
    assert(size.x > 0.0f && size.y > 0.0f && "a box needs a positive size");
    SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
    assert(size.x > 0.0f && size.y > 0.0f && "a box needs a positive size");
    m_size = size;
    RefreshShape();
}

std::unique_ptr<b2Shape> BoxCollider2D::NewShape() const {
    return std::make_unique<b2PolygonShape>();
}

void BoxCollider2D::WriteShape(b2Shape& shape, const ColliderPose& pose) const {
    // `SetAsBox` takes half extents: a width of 2 at scale 3 gives 3. A product of zero or less
    // ends at the minimum.
    const float halfWidth = std::max(kMinHalfExtent, 0.5f * m_size.x * pose.scale.x);
    const float halfHeight = std::max(kMinHalfExtent, 0.5f * m_size.y * pose.scale.y);
    static_cast<b2PolygonShape&>(shape).SetAsBox(halfWidth, halfHeight, ToB2(pose.center), pose.angle);
}

} // namespace eng
