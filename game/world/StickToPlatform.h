#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace eng {
class PhysicsWorld;
}

namespace Torvik::Aeloria {

/// Drops an object placed on a platform onto the platform's top: every physics step until it
/// finds one, it looks straight down for a surface on `platformLayer` and moves there.
class StickToPlatform : public eng::Component {
public:
    /// The layers that count as platform surface (a mask of `PhysicsWorld::LayerBit`s).
    std::uint32_t platformLayer = 0;
    /// How far below the object the surface is searched for, in world units.
    float rayDistance = 1.0f;
    /// Added to the surface point to give the object's position (world units).
    eng::Vec2 offset;
    /// Detach the object from its parent, keeping its world position, once it has been placed.
    bool seperateWhenHitted = false;

    /// Whether it has been placed since it was last enabled.
    bool IsPlaced() const { return m_hitited; }

protected:
    /// Each placement searches anew.
    void OnEnable() override { m_hitited = false; }
    void FixedUpdate() override;

private:
    /// Looked up at the first step: the world's services last as long as the world.
    const eng::PhysicsWorld* m_physics = nullptr;
    bool m_hitited = false;
};

} // namespace Torvik::Aeloria
