#pragma once

#include <cstdint>

namespace Torvik {

/// The game's random streams (ids of the world's `eng::RandomStreams`), one per purpose. A run is
/// a function of its layout seed, its play seed and its input: nothing drawn for another purpose
/// (a sound, a cloud, a gift, the menu) may advance those two, and a new kind of draw takes a
/// stream of its own rather than joining one of them, since that would change every replay.
enum class RandomStream : std::uint32_t {
    /// Where the run's platforms go and what they carry: the chain, kinds, score bonuses, items,
    /// enemies, moving platforms' first heading. Restarted from the run's layout seed when the
    /// gameplay scene is built.
    Layout = 1,
    /// What the rules draw while the run is played (a pickup's or a stomp's bonus). Restarted from
    /// the run's play seed when the gameplay scene is built.
    Play = 2,
    /// The seeds of each new run (its play seed, an endless climb's layout), one after the other
    /// from the session's seed: only the start of a run draws from it.
    Runs = 3,
    /// Which clip of a set a sound or a playlist plays.
    Sound = 4,
    /// Backdrop motion (the clouds' drift).
    Scenery = 5,
    /// The timed gift's coins: drawn in the menu, part of no run.
    Gift = 6,
    /// The game helpers' uniform picks and generated ids.
    Picks = 7,
    /// The autopilot's reaction delays and aim errors (kept by the autopilot, not the world).
    Autopilot = 8,
};

} // namespace Torvik
