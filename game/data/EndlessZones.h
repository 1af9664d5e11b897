#pragma once

#include "game/data/SpawnPlatform.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// An item of the shared table that a zone places as another one (or not at all), so that a
/// draw stays the same draw while what stands on the platform fits the zone.
struct ItemSwap {
    /// Pool key of the drawn item.
    std::string item;
    /// Pool key placed instead; empty places nothing.
    std::string becomes;
};

/// One stretch of the endless climb with a look of its own: from `height` (units above the first
/// platform) up to the next zone's.
struct EndlessZone {
    float height = 0.0f;
    /// Shown in the banner as the climb enters the zone.
    std::string name;
    /// Pool key of the zone's backdrop.
    std::string map;
    /// The platforms placed in the zone, each with a rate.
    std::vector<SpawnPlatform> platforms;
    /// The zone's enemies; empty keeps the climb's own.
    std::vector<std::string> enemyPools;
    std::vector<ItemSwap> itemSwaps;
};

/// The endless climb's zones, the first at height 0 and each higher than the one before. Which
/// zone a platform belongs to depends on its height alone, so a seed gives the same climb at any
/// frame rate. Backdrops cross-fade over `blend` units of camera height centred on each zone's
/// start, so no edge of either picture ever crosses the screen.
class EndlessZones {
public:
    std::vector<EndlessZone> zones;
    float blend = 12.0f;

    /// The index of the zone at `height` (the first below 0); 0 when there are none.
    std::size_t IndexAt(float height) const;
    /// How far zone `index`'s backdrop has faded in with the camera at `height`: 0 before its
    /// blend begins, 1 once it ends, eased between. The first zone is always 1.
    float FadeIn(std::size_t index, float height) const;
    /// How much of zone `index`'s backdrop shows with the camera at `height`: it fades in over
    /// the one below and out under the one above.
    float Shown(std::size_t index, float height) const;
};

} // namespace Torvik::Aeloria
