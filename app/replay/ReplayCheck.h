#pragma once

#include "game/replay/Replay.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// What a replay must show before the game believes it. A replay's fields are claims: only a
/// playback of its input can bear out its score. These checks say why one cannot be played at
/// all, play one back headless, and check the kept best runs at start-up.
class ReplayCheck {
public:
    /// The running game, as far as a replay must fit it.
    struct Game {
        std::string version;
        std::string contentStamp;
        std::size_t levels = 0;
        std::size_t characters = 0;
    };

    /// Refuses a `replay` that cannot be played in `game`: recorded by another version or with
    /// other content, a level or character the content does not have, or notes that no player
    /// of this game writes (`NoteFault`).
    [[nodiscard]] static eng::Check Unplayable(const Replay& replay, const Game& game);
    /// Refuses a replay whose notes are not what the autopilot writes: only its tap
    /// on the play button (once, within the run) and its end note (once, at the last frame, with
    /// an outcome it knows and a score), each with exactly the fields it has, and only in a run
    /// the autopilot played. A note traced in playback must never be one the game writes itself,
    /// such as a second "run_end".
    [[nodiscard]] static eng::Check NoteFault(const Replay& replay);

    /// After `replay` was played back in `world`: passes when the playback holds
    /// (`ReplayPlayer::Verdict`) and the character went where the replay's ghost track says, step
    /// for step (the track is shown as the ghost); otherwise refused with why not.
    [[nodiscard]] static eng::Check Verdict(const eng::World& world, const Replay& replay);
    /// What a playback reached, as the playback itself recorded it rather than as the replay claims.
    struct Reached {
        /// Passes when the playback holds (`Verdict`), else refused with why not.
        eng::Check verdict;
        /// False when the playback recorded no run: then nothing below was measured.
        bool recorded = false;
        int score = 0;
        int height = 0;
        /// 1-based; 0 for the endless and daily climbs.
        int level = 0;
    };

    /// Plays `replay` back headless, nothing drawn, with the content in `contentDir` and a
    /// scratch copy of the progress in `dataFolder` (which the playback leaves as it was), and says
    /// what it reached. Legal only while no world exists: it runs a whole game of its own.
    [[nodiscard]] static Reached Play(const Replay& replay, const std::filesystem::path& contentDir,
                                      const std::filesystem::path& dataFolder);
    /// `Play`'s verdict alone.
    [[nodiscard]] static eng::Check PlayBack(const Replay& replay, const std::filesystem::path& contentDir,
                                             const std::filesystem::path& dataFolder);
    /// Checks the best runs kept in `dataFolder` that are not trusted yet
    /// (`ReplayShelf::CheckKept`), each played back with `PlayBack`. Costs a look at the shelf
    /// when there is nothing to check. Legal only while no world exists.
    static void CheckShelf(const std::filesystem::path& contentDir, const std::filesystem::path& dataFolder);
};

} // namespace Torvik::Aeloria
