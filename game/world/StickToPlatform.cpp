/*
 * Casts a ray down each physics step until one hits, then places the object and rests until the
 * next enable.
 */
#include "game/world/StickToPlatform.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Torvik::Aeloria {

void StickToPlatform::FixedUpdate() {
    const eng::PhysicsWorld* physics = GetWorld().FindService<eng::PhysicsWorld>();
    if (m_hitited || !physics) {
        return;
    }
    eng::Transform& transform = GetTransform();
    const auto hit = physics->Raycast(transform.Position(), {0.0f, -1.0f}, rayDistance, platformLayer);
    if (!hit) {
        return;
    }
    transform.SetPosition(hit->point + offset);
    // Detaching comes after the move, so the world position that is kept is the placed one.
    if (seperateWhenHitted) {
        transform.SetParent(nullptr, true);
    }
    m_hitited = true;
}

} // namespace Torvik::Aeloria
