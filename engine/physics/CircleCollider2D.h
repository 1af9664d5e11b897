#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

/// A circle collider of `Radius` local units around `Offset`; the larger of the object's two
/// scales applies to the radius.
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});

    float Radius() const { return m_radius; }
    /// `radius` must be positive.
    void SetRadius(float radius);

protected:
    std::unique_ptr<b2Shape> NewShape() const override;
    void WriteShape(b2Shape& shape, const ColliderPose& pose) const override;

private:
    float m_radius;
};

} // namespace eng
