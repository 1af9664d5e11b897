#pragma once

#include <vector>

namespace Torvik::Aeloria {

/// The layout and dangers of the endless climb at one height.
struct EndlessSettings {
    /// Smallest and largest vertical gap to the previous platform, units (both included).
    float minYspawnPos = 0.0f;
    float maxYspawnPos = 0.0f;
    /// Share (0 to 1) of the platforms that are small ones.
    float smallPlatformShare = 0.0f;
    /// 0 to 0.4: chance that a platform tries for an enemy instead of an item.
    float enemySpawnRate = 0.0f;
    /// 0 to 1: chance that a platform's item is drawn among the traps alone (otherwise it is drawn
    /// among the other items).
    float trapChance = 0.0f;
    /// Score and coin bonuses are multiplied by this from the point's height on.
    int bonusMultiplier = 1;
};

/// One authored point of the curve: the settings that hold at `height` (units above the first
/// platform).
struct EndlessPoint {
    float height = 0.0f;
    EndlessSettings settings;
};

/// How the endless climb grows harder with height: authored points, the first at height 0,
/// heights rising. Between two points every rate and gap is interpolated linearly; the bonus
/// multiplier steps, holding the lower point's value; past the last point its settings hold.
class EndlessCurve {
public:
    std::vector<EndlessPoint> points;

    /// The settings at `height` units above the first platform (below 0 counts as 0); the default
    /// settings when there are no points.
    EndlessSettings At(float height) const;
};

} // namespace Torvik::Aeloria
