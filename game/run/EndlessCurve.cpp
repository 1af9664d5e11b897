/*
 * Looks up the endless climb's settings for a height: At finds the two points around it and Blend
 * mixes them. The points must be sorted by height, since the search is binary.
 */
#include "game/run/EndlessCurve.h"

#include <algorithm>

namespace Torvik::Aeloria {
namespace {

float Between(float low, float high, float t) {
    // Written as a blend, not low + (high - low) * t, so that t = 1 gives exactly `high`.
    return low * (1.0f - t) + high * t;
}

EndlessSettings Blend(const EndlessPoint& low, const EndlessPoint& high, float height) {
    // At passes a `high` strictly above `height` and a `low` not above it, so the divisor is
    // positive. Between points at 100 and 300, height 150 gives t = 0.25.
    const float t = (height - low.height) / (high.height - low.height);
    const EndlessSettings& a = low.settings;
    const EndlessSettings& b = high.settings;
    EndlessSettings settings;
    settings.minYspawnPos = Between(a.minYspawnPos, b.minYspawnPos, t);
    settings.maxYspawnPos = std::max(settings.minYspawnPos, Between(a.maxYspawnPos, b.maxYspawnPos, t));
    settings.smallPlatformShare = Between(a.smallPlatformShare, b.smallPlatformShare, t);
    settings.enemySpawnRate = Between(a.enemySpawnRate, b.enemySpawnRate, t);
    settings.trapChance = Between(a.trapChance, b.trapChance, t);
    settings.bonusMultiplier = a.bonusMultiplier;
    return settings;
}

} // namespace

EndlessSettings EndlessCurve::At(float height) const {
    if (points.empty()) {
        return {};
    }
    // Finds the first point strictly higher, so a height exactly on a point starts from that
    // point's settings, its new bonus multiplier included.
    const auto above = std::upper_bound(points.begin(), points.end(), height,
                                        [](float h, const EndlessPoint& point) { return h < point.height; });
    if (above == points.begin()) {
        return points.front().settings;
    }
    if (above == points.end()) {
        return points.back().settings;
    }
    return Blend(*(above - 1), *above, height);
}

} // namespace Torvik::Aeloria
