#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// How one autopilot run of a level went.
struct BalanceRun {
    /// "Completed", "Gameover" or "time limit".
    std::string outcome;
    int score = 0;
    /// Game seconds from the play button to the run's end (or the time limit).
    float seconds = 0.0f;
    /// What killed the character ("fall", "enemy", "trap"); empty when it lived.
    std::string deathCause;
};

/// The figures of one level over all its seeds.
struct LevelFigures {
    int level = 0; ///< 1-based
    int runs = 0;
    int completed = 0;
    float medianScore = 0.0f;
    float medianSeconds = 0.0f;
    /// Runs ended by each death cause, and by the time limit.
    std::map<std::string, int> endings;
};

/// Plays levels headless and without drawing, in this process, through the autopilot (which
/// steers with the on-screen controls only), and sums up how each level went.
class LevelBalance {
public:
    LevelBalance(std::filesystem::path contentDir, float maxSeconds)
        : m_contentDir(std::move(contentDir)), m_maxSeconds(maxSeconds) {}

    /// One run of `level` (1-based) with `seed`, from a fresh progress file.
    BalanceRun Play(int level, std::uint32_t seed) const;
    /// Runs of `level` with the seeds 1 to `seeds`.
    LevelFigures Measure(int level, int seeds) const;
    /// The table of `levels` as Markdown, one row per level.
    static std::string Table(const std::vector<LevelFigures>& levels);

private:
    std::filesystem::path m_contentDir;
    float m_maxSeconds;
};

} // namespace Torvik::Aeloria
