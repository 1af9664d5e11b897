#pragma once

#include <cstdint>

namespace Torvik::Aeloria {

/// The two seeds a run is played from: with the same seeds and the same input, a run is the same
/// run, event for event. The layout seed decides where every platform goes and what it carries
/// (a level's own, so that every try is the same climb; fresh for each endless climb); the play
/// seed decides what the rules draw while the run is played.
struct RunSeeds {
    std::uint32_t layout = 0;
    std::uint32_t play = 0;

    bool operator==(const RunSeeds&) const = default;
};

} // namespace Torvik::Aeloria
