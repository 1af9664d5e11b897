#pragma once

#include "app/replay/ReplayCheck.h"
#include "engine/core/Result.h"
#include "game/replay/Replay.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria::Server {

/// What a playback reached: the only score, height and level the server stores.
struct PlayedRun {
    int score = 0;
    int height = 0;
    /// 1-based; 0 for the endless and daily climbs.
    int level = 0;
};

/// Plays submitted runs back headless with the game's own code and content, nothing drawn and no
/// sound, and says what they reached. The game keeps one world per process, so playbacks in one
/// process take turns; more workers are more processes.
class RunVerifier {
public:
    /// The longest run played back, its menu frames before it included, in 1/60 s frames: two
    /// hours, as far as a run's ghost track goes (`GhostTrack::kMaxSteps`). A longer replay could
    /// not show its path, and its playback alone would cost seconds of a worker.
    static constexpr std::uint64_t kMaxFrames = 2ull * 60ull * 60ull * 60ull;
    /// A daily climb is taken up to this many days after its day (a phone offline for a week, as
    /// the game keeps a week of days) and a day ahead (a clock a little fast).
    static constexpr int kDailyDaysLate = 7;
    static constexpr int kDailyDaysEarly = 1;

    /// Boots the game once in `contentDir` to learn its levels and characters. Refused, with the
    /// reason, when the game cannot start there. `scratchDir` holds the playbacks' progress.
    [[nodiscard]] static eng::Result<RunVerifier> Make(const std::filesystem::path& contentDir,
                                                       const std::filesystem::path& scratchDir);

    const std::string& Version() const { return m_game.version; }
    const std::string& ContentStamp() const { return m_game.contentStamp; }

    /// The checks that need no playback: a replay of this version and content, of a level and
    /// character the content has, with only the autopilot's notes, within `kMaxFrames`, and
    /// started from the seeds its run must have (a level's own layout, the day's layout for a daily
    /// climb on a day within reach of `todayDays`, days since 1970).
    [[nodiscard]] eng::Check Admit(const Replay& replay, std::int64_t todayDays) const;
    /// Plays `replay` back and gives what it reached, or why the playback does not hold (its score,
    /// notes or ghost track not what its input gives). Call `Admit` first.
    [[nodiscard]] eng::Result<PlayedRun> Play(const Replay& replay) const;

private:
    RunVerifier() = default;

    ReplayCheck::Game m_game;
    /// Each level's own layout seed, by level id.
    std::vector<std::uint32_t> m_levelSeeds;
    std::filesystem::path m_contentDir;
    std::filesystem::path m_scratchDir;
};

} // namespace Torvik::Aeloria::Server
