#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

/// A rectangle collider: `Size` (local units, before the object's scale) around `Offset`,
/// turned with the object.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = Vec2::One(), Vec2 offset = {});

    Vec2 Size() const { return m_size; }
    /// Both sides must be positive.
    void SetSize(Vec2 size);

protected:
    std::unique_ptr<b2Shape> NewShape() const override;
    void WriteShape(b2Shape& shape, const ColliderPose& pose) const override;

private:
    Vec2 m_size;
};

} // namespace eng
