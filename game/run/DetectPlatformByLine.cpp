/*
 * Scores the platforms at the player's height: `Dectect` casts a level ray as long as the camera
 * width that `Awake` stored, so `Awake` has to come first. The ids it scores go to the run's
 * landed list, shared through `GameManager`.
 */
#include "game/run/DetectPlatformByLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Helper.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/world/Platform.h"

namespace Torvik::Aeloria {

// Out of line: the handle needs the whole Player class, which the header only names.
void DetectPlatformByLine::SetPlayer(Player* player) {
    m_player = player;
}

void DetectPlatformByLine::Awake() {
    m_camSize = Helper::Get2DCamSize();
}

void DetectPlatformByLine::Dectect() {
    const Player* player = m_player.Get();
    GameManager* run = GameManager::Ins();
    const eng::PhysicsWorld* physics = GetWorld().FindService<eng::PhysicsWorld>();
    if (!player || !run || !physics) {
        return;
    }
    const float width = m_camSize.x;
    // The ray is centred on x = 0: a width of 6 runs from -3 to 3.
    const eng::Vec2 origin{-width * 0.5f, player->GetTransform().Position().y};
    for (const eng::RaycastHit2D& hit : physics->RaycastAll(origin, {1.0f, 0.0f}, width, checkingLayer)) {
        const eng::Collider2D* collider = hit.collider.Get();
        const Platform* platform = collider ? collider->Owner().GetComponent<Platform>() : nullptr;
        if (!platform || run->IsPlatformLanded(platform->Id())) {
            continue;
        }
        // The sum stops at the integer's limit instead of overflowing.
        m_score = eng::SaturatingAdd(m_score, platform->ScoreBonus());
        // Marked at once, so a later pass does not score it again.
        run->PlatformLandedIds().push_back(platform->Id());
        if (GUIManager* gui = GUIManager::Ins()) {
            gui->UpdateScoreAnimTxt(m_score);
        }
    }
}

} // namespace Torvik::Aeloria
