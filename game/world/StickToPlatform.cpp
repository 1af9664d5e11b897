/*
 * Casts a ray down in each physics step and, at the first hit, moves the object there and stays
 * idle until it is enabled again.
 */
#include "game/world/StickToPlatform.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Torvik::Aeloria {

void StickToPlatform::FixedUpdate() {
    if (m_hitited) {
        return;
    }
    if (!m_physics) {
        m_physics = GetWorld().FindService<eng::PhysicsWorld>();
    }
    if (!m_physics) {
        return;
    }
    eng::Transform& transform = GetTransform();
    const auto hit = m_physics->Raycast(transform.Position(), {0.0f, -1.0f}, rayDistance, platformLayer);
    if (!hit) {
        return;
    }
    transform.SetPosition(hit->point + offset);
    // Detaching comes after the move, and `true` keeps the position just set.
    if (seperateWhenHitted) {
        transform.SetParent(nullptr, true);
    }
    m_hitited = true;
}

} // namespace Torvik::Aeloria
