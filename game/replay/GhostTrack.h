#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {

/// Where a run's character was after each physics step, from the first step its run played:
/// what its ghost retraces in a later run. Positions are kept to a `kQuantaPerUnit`th of a world
/// unit. As text, each step is the change of the character's velocity (the second difference of
/// the kept positions), which under gravity and a steady steer stays within a few quanta, so most
/// steps take one byte and a landing or a turn a few more.
class GhostTrack {
public:
    /// 1/100 of a world unit: 1.2 logical px at the game's zoom.
    static constexpr int kQuantaPerUnit = 100;
    /// Two hours of steps; a longer run's ghost stops there.
    static constexpr std::size_t kMaxSteps = 2u * 60u * 60u * 50u;
    /// No run's character goes further from the origin than this, world units.
    static constexpr float kMaxDistance = 1.0e6f;

    /// Keeps `position` (world units) as the one after the next step. False, keeping nothing, once
    /// the track holds `kMaxSteps` or for a position beyond `kMaxDistance`.
    bool Add(eng::Vec2 position);

    std::size_t Steps() const { return m_points.size(); }
    bool Empty() const { return m_points.empty(); }
    /// The position after step `step` (0 is the first step played), within half a quantum of the
    /// one added. Legal only below `Steps()`.
    eng::Vec2 At(std::size_t step) const;
    /// The highest y the character reached, world units; 0 for an empty track.
    float Highest() const;

    /// The track as base64 text of its bytes.
    std::string Encode() const;
    /// Reads a track of `steps` positions from `text`. Refuses text that is not base64, ends early
    /// or goes on, or leads beyond `kMaxDistance`.
    [[nodiscard]] static eng::Result<GhostTrack> Decode(std::string_view text, std::size_t steps);

private:
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    std::vector<Point> m_points;
};

} // namespace Torvik::Aeloria
