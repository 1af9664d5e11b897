/*
 * Ends whatever leaves the trigger area: the player dies through `Player::Die`, a platform is
 * cleared, and these objects and enemies are then switched off.
 */
#include "game/player/DeadZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/Player.h"
#include "game/world/Platform.h"

namespace Torvik::Aeloria {

void DeadZone::OnTriggerExit2D(eng::Collider2D& other) {
    eng::GameObject& leaving = other.Owner();
    if (leaving.CompareTag(ToString(GameTag::Player))) {
        if (Player* player = leaving.GetComponent<Player>()) {
            player->Die("fall");
        }
        // Also reached when the player was already dead; `Die` then returns early and the first
        // cause stands.
        leaving.SetActive(false);
    } else if (leaving.CompareTag(ToString(GameTag::Platform)) ||
               leaving.CompareTag(ToString(GameTag::Enemy))) {
        if (Platform* platform = leaving.GetComponent<Platform>()) {
            platform->Clear();
        }
        leaving.SetActive(false);
    }
}

} // namespace Torvik::Aeloria
