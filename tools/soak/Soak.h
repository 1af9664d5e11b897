#pragma once

#include <cstdint>
#include <filesystem>
#include <set>

namespace Torvik::Aeloria::Soak {

struct Settings {
    double gameHours = 8.0;        ///< game time to play
    double warmUpShare = 0.1;      ///< the first share of it that only warms up
    std::filesystem::path content; ///< the content folder
    std::filesystem::path data;    ///< the data folder the runs save into, emptied first
    std::uint32_t seed = 1;
};

/// What the runs reported through their traces, to set against what was saved.
struct Counted {
    long long coins = 0;           ///< every coin picked up
    std::set<int> completedLevels; ///< zero-based levels completed at least once
    int runs = 0;
    int completedRuns = 0;
};

/// Plays autopilot runs one after the other, each with a fresh game on the same data folder, as
/// a player who keeps playing would: every run plays a level picked among those unlocked so far.
class Runner {
public:
    explicit Runner(Settings settings) : m_settings(std::move(settings)) {}
    /// Plays the whole span, or until a quit signal (see `eng::QuitSignals`) ends the run under
    /// way; 0 when the memory growth and the saved totals are within bounds.
    int Run();

private:
    /// Plays one run and adds its game time; the highest resident memory seen while it played.
    double PlayRun(int level, std::uint32_t seed, double& gameSeconds);
    int HighestUnlockedLevel() const;

    Settings m_settings;
    Counted m_counted;
};

} // namespace Torvik::Aeloria::Soak
