#include "game/GameLayers.h"

#include <array>
#include <utility>

namespace Torvik::Aeloria {

void GameLayers::ConfigureCollisionMatrix(eng::PhysicsWorld& physics) {
    constexpr std::array gameLayers{kDefault, kUI,     kPlatform,   kBroken,    kEnemy,
                                    kItem,    kPlayer, kPlayerFeet, kCameraZone};
    for (int a : gameLayers) {
        for (int b : gameLayers) {
            physics.SetLayerCollision(a, b, false);
        }
    }
    constexpr std::array<std::pair<int, int>, 7> meetings{{
        {kPlayerFeet, kPlatform}, // landings
        {kPlayer, kItem},         // pickups, traps, rockets
        {kPlayer, kEnemy},        // touching an enemy
        {kPlayer, kCameraZone},   // leaving the dead zone
        {kCameraZone, kPlatform}, // recycling, spawn checks, corners
        {kCameraZone, kBroken},   // a platform broken as it leaves the view is still recycled
        {kCameraZone, kEnemy},    // recycling and corners
    }};
    for (const auto& [a, b] : meetings) {
        physics.SetLayerCollision(a, b, true);
    }
}

} // namespace Torvik::Aeloria
