#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    /// Units climbed (the endless climb only).
    int height = 0;
    /// The layout the run was played on.
    std::uint32_t layoutSeed = 0;
    /// The seed the run was played with.
    std::uint32_t seed = 0;
};

/// The figures of one level over all its seeds.
struct LevelFigures {
    int level = 0; ///< 1-based
    /// The layout every run was played on (the level's own unless another was tried).
    std::uint32_t layoutSeed = 0;
    int runs = 0;
    int completed = 0;
    float medianScore = 0.0f;
    float medianSeconds = 0.0f;
    /// Runs ended by each death cause, and by the time limit.
    std::map<std::string, int> endings;
    /// The runs that died, in seed order.
    std::vector<BalanceRun> deaths;
};

/// The figures of the endless climb over all its seeds: it never completes.
struct EndlessFigures {
    int runs = 0;
    float medianSeconds = 0.0f;
    float medianHeight = 0.0f;
    float medianScore = 0.0f;
    std::map<std::string, int> endings;
    std::vector<BalanceRun> deaths;
};

/// Plays levels headless and without drawing, in this process, through the autopilot (which
/// steers with the on-screen controls only), and sums up how each level went.
class LevelBalance {
public:
    LevelBalance(std::filesystem::path contentDir, float maxSeconds)
        : m_contentDir(std::move(contentDir)), m_maxSeconds(maxSeconds) {}

    /// The `level` that stands for the endless climb.
    static constexpr int kEndless = 0;

    /// Plays the levels on layout `seed` instead of their own (none: their own). The seeds 1 to N
    /// of `Measure` seed the play and the autopilot's hand, never the layout, so over one layout
    /// they measure how hard that climb is to steer.
    void SetLayoutSeed(std::optional<std::uint32_t> seed) { m_layoutSeed = seed; }

    /// One run of `level` (1-based, or `kEndless`) with `seed`, from a fresh progress file.
    BalanceRun Play(int level, std::uint32_t seed) const;
    /// Runs of `level` with the seeds 1 to `seeds`.
    LevelFigures Measure(int level, int seeds) const;
    /// Runs of the endless climb with the seeds 1 to `seeds`.
    EndlessFigures MeasureEndless(int seeds) const;
    /// The table of `levels` as Markdown, one row per level.
    static std::string Table(const std::vector<LevelFigures>& levels);
    /// The endless climb's figures as a one-row Markdown table.
    static std::string EndlessTable(const EndlessFigures& figures);
    /// The deaths within `seconds` of play, one line each, under a count of them out of `runs`.
    static std::string EarlyDeaths(const std::string& title, const std::vector<BalanceRun>& deaths, int runs,
                                   float seconds);

private:
    std::filesystem::path m_contentDir;
    float m_maxSeconds;
    std::optional<std::uint32_t> m_layoutSeed;
};

} // namespace Torvik::Aeloria
