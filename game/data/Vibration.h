#pragma once

#include <cstdint>

namespace Torvik::Aeloria {

/// The game's short vibrations, felt where the device has a vibrator and the player has not
/// turned them off in the settings (`GameData::hapticsOn`).
class Vibration {
public:
    enum class Kind : std::uint8_t {
        Stomp,     ///< landing on an enemy that is defeated
        Death,     ///< the player dies
        Completed, ///< the level's goal is reached
    };

    /// Pulses the vibrator for `kind`; nothing when vibrations are off or there is no world.
    static void Play(Kind kind);
};

} // namespace Torvik::Aeloria
