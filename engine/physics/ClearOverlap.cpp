#include "engine/physics/ClearOverlap.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// A polygon's vertices in the world, boxed, and whether it is an unturned box (so that the box
/// is the polygon itself).
struct OverlapPolygon {
    b2Vec2 lower;
    b2Vec2 upper;
    bool isBox;
};

bool IsUnturnedPose(const b2Transform& pose) {
    return pose.q.s == 0.0f && pose.q.c == 1.0f;
}

OverlapPolygon PlaceForOverlap(const b2PolygonShape& polygon, const b2Transform& pose) {
    if (!IsUnturnedPose(pose)) {
        OverlapPolygon placed{b2Mul(pose, polygon.m_vertices[0]), b2Mul(pose, polygon.m_vertices[0]), false};
        for (int i = 1; i < polygon.m_count; ++i) {
            const b2Vec2 v = b2Mul(pose, polygon.m_vertices[i]);
            placed.lower = b2Min(placed.lower, v);
            placed.upper = b2Max(placed.upper, v);
        }
        return placed;
    }
    // Unturned, a vertex lands at itself plus the position, exactly as Box2D places it. A box
    // made by `b2PolygonShape::SetAsBox` lists its corners counter-clockwise from the lower left.
    const b2Vec2* v = polygon.m_vertices;
    if (polygon.m_count == 4 && v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y &&
        v[2].y == v[3].y && v[0].x < v[1].x && v[0].y < v[3].y) {
        return {v[0] + pose.p, v[2] + pose.p, true};
    }
    b2Vec2 lower = v[0];
    b2Vec2 upper = lower;
    for (int i = 1; i < polygon.m_count; ++i) {
        lower = b2Min(lower, v[i]);
        upper = b2Max(upper, v[i]);
    }
    return {lower + pose.p, upper + pose.p, false};
}

/// What float rounding in Box2D's distance search could move an answer by, with room to spare:
/// a millimetre, and more far from the origin where floats are coarser.
float OverlapMargin(const OverlapPolygon& a, const OverlapPolygon& b) {
    const float far =
        std::max({std::abs(a.lower.x), std::abs(a.lower.y), std::abs(a.upper.x), std::abs(a.upper.y),
                  std::abs(b.lower.x), std::abs(b.lower.y), std::abs(b.upper.x), std::abs(b.upper.y)});
    return 1e-3f + far * 1e-5f;
}

} // namespace

std::optional<bool> ClearOverlap(const b2Shape& a, const b2Transform& poseA, const b2Shape& b,
                                 const b2Transform& poseB) {
    if (a.GetType() != b2Shape::e_polygon || b.GetType() != b2Shape::e_polygon) {
        return std::nullopt;
    }
    const OverlapPolygon placedA = PlaceForOverlap(static_cast<const b2PolygonShape&>(a), poseA);
    const OverlapPolygon placedB = PlaceForOverlap(static_cast<const b2PolygonShape&>(b), poseB);
    const float margin = OverlapMargin(placedA, placedB);
    // The widest gap between the boxes along an axis; below zero they overlap on both.
    const float gap = std::max({placedB.lower.x - placedA.upper.x, placedA.lower.x - placedB.upper.x,
                                placedB.lower.y - placedA.upper.y, placedA.lower.y - placedB.upper.y});
    // The boxes hold the polygons, so the polygons are at least that gap apart; their skins
    // (Box2D's polygon radius) reach across part of it.
    if (gap > a.m_radius + b.m_radius + margin) {
        return false;
    }
    if (placedA.isBox && placedB.isBox && gap < -margin) {
        return true;
    }
    return std::nullopt;
}

} // namespace eng
