/*
 * Asks the current run for another platform when the object entering this trigger is the newest
 * one, and ignores other contacts.
 */
#include "game/world/SpawnChecking.h"

#include "engine/physics/Collider2D.h"
#include "game/world/WorldRun.h"

namespace Torvik::Aeloria {

void SpawnChecking::OnTriggerEnter2D(eng::Collider2D& other) {
    WorldRun* run = WorldRun::Current();
    if (!run) {
        return;
    }
    const eng::GameObject* newest = run->LastObjCanJump();
    if (newest && newest == &other.Owner()) {
        run->SpawnPlatform();
    }
}

} // namespace Torvik::Aeloria
