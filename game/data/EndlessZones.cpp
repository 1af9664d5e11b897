/*
 * Finds a climb height's zone by binary search, which needs `zones` sorted by ascending height,
 * and derives each backdrop's visible share from two neighbouring fade-ins.
 */
#include "game/data/EndlessZones.h"

#include <algorithm>

namespace Torvik::Aeloria {

std::size_t EndlessZones::IndexAt(float height) const {
    const auto above = std::upper_bound(zones.begin(), zones.end(), height,
                                        [](float h, const EndlessZone& zone) { return h < zone.height; });
    return above == zones.begin() ? 0 : static_cast<std::size_t>(above - zones.begin()) - 1;
}

float EndlessZones::FadeIn(std::size_t index, float height) const {
    if (index == 0 || index >= zones.size()) {
        return index == 0 ? 1.0f : 0.0f;
    }
    const float begin = zones[index].height - blend * 0.5f;
    // For a zone at 100 with blend 12, the fade begins at 94; height 97 gives t = 0.25, eased to
    // about 0.16.
    const float t = std::clamp((height - begin) / blend, 0.0f, 1.0f);
    // Eased at both ends, so the change neither starts nor stops with a jolt.
    return t * t * (3.0f - 2.0f * t);
}

float EndlessZones::Shown(std::size_t index, float height) const {
    // Past the last zone FadeIn gives 0, so the top backdrop never fades out.
    return FadeIn(index, height) * (1.0f - FadeIn(index + 1, height));
}

} // namespace Torvik::Aeloria
