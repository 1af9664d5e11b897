#pragma once

#include "engine/core/GameObject.h"

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>

namespace eng {

/// Which layers touch which: one symmetric 32 × 32 table, every pair colliding at first.
/// Box2D's own filter bits have room for 16 layers only, so this is also Box2D's contact filter:
/// it reads each fixture's layer from its collider. It applies to triggers as well.
class LayerCollisionMatrix final : public b2ContactFilter {
public:
    LayerCollisionMatrix() { m_masks.fill(~0u); }

    /// Lets objects on layers `a` and `b` touch (or not). Layers are 0–31.
    void Set(int a, int b, bool collide);
    bool Collides(int a, int b) const;
    /// The layers that `layer` touches, one bit per layer.
    std::uint32_t MaskOf(int layer) const;

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    static bool IsValid(int layer) { return layer >= 0 && layer < GameObject::kLayerCount; }

    std::array<std::uint32_t, GameObject::kLayerCount> m_masks{};
};

} // namespace eng
