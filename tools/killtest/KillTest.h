#pragma once

#include "tools/killtest/StoreCheck.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace Torvik::Aeloria::KillTest {

struct Settings {
    std::filesystem::path game;       ///< the aeloria executable
    std::filesystem::path content;    ///< its content folder
    std::filesystem::path scripts;    ///< menu flows played with --script
    std::filesystem::path workFolder; ///< data folders, and copies of those that showed a fault
    int kills = 1000;                 ///< stop after this many kills
    double maxSeconds = 0.0;          ///< and after this many real seconds (0: no limit)
    int jobs = 4;                     ///< games at once
    std::uint32_t seed = 1;
};

/// Runs games in `jobs` lanes, each lane on a data folder of its own that carries its progress
/// from game to game. Each game (an autopilot run of an unlocked level, or a menu flow) is killed
/// at a random instant of its life; then the store and its backup must read as the game reads
/// them, nothing may have been kept aside as damaged, and no progress may have gone back. A game
/// that ends by itself before its instant must also have stored every coin its run reported.
class Runner {
public:
    explicit Runner(Settings settings);
    /// Plays until the kills or the time are used up, or a quit signal arrives (see
    /// `eng::QuitSignals`, installed by the caller); the number of faults.
    int Run();

private:
    struct Lane;
    void RunLane(int index);
    bool PlayOne(Lane& lane);
    void Report(Lane& lane, const std::string& fault);
    bool ShouldStop() const;

    Settings m_settings;
    std::vector<std::filesystem::path> m_flows;
    std::atomic<int> m_kills{0};
    std::atomic<int> m_endedAlone{0};
    std::atomic<int> m_faults{0};
    std::atomic<int> m_saved{0};
    double m_startSeconds = 0.0;
    std::mutex m_printing;
};

} // namespace Torvik::Aeloria::KillTest
