#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace Torvik::Aeloria {

/// The physics layers of the game's objects, and which of them meet. One table for the whole
/// game, so that the templates, the probes' masks and the collision matrix cannot drift apart.
struct GameLayers {
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    /// Platforms the player can land on.
    static constexpr int kPlatform = 8;
    /// A platform that has given way: nothing lands on it or probes it; the player falls through.
    static constexpr int kBroken = 9;
    static constexpr int kEnemy = 10;
    /// Coins, pickups, traps, decorations and skills riding on platforms.
    static constexpr int kItem = 11;
    /// The player's own trigger body: pickups, traps, enemies and the dead zone see it.
    static constexpr int kPlayer = 12;
    /// The player's solid landing collider: it meets platforms only.
    static constexpr int kPlayerFeet = 13;
    /// Areas that ride with the camera: the dead zone, the spawn check and the corners.
    static constexpr int kCameraZone = 14;

    static constexpr std::uint32_t Mask(int layer) { return eng::PhysicsWorld::LayerBit(layer); }

    /// Switches off every pair of layers that has no business meeting.
    static void ConfigureCollisionMatrix(eng::PhysicsWorld& physics);
};

} // namespace Torvik::Aeloria
