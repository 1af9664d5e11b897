/*
 * Kills games at random instants on several threads and checks after each one what is left on
 * disk. `Run` starts one `RunLane` per job, and each repeats `PlayOne` until `ShouldStop`. A
 * lane's state belongs to its thread alone; the lanes share atomic counters, a mutex for printing,
 * and settings and flows that stay unchanged while they run. `PlayOne` compares the store with the
 * progress of the lane's previous game and carries the new progress over only when no fault was
 * found.
 */
#include "tools/killtest/KillTest.h"

#include "engine/core/Json.h"
#include "engine/platform/QuitSignals.h"
#include "tools/killtest/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace Torvik::Aeloria::KillTest {
namespace fs = std::filesystem;
namespace {

// Counts from an arbitrary start, so only differences between two calls mean anything.
double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The coins a finished run reported in its trace, one "coins" event per pick-up.
int CoinsInTrace(const fs::path& trace) {
    std::ifstream in(trace);
    int coins = 0;
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse, such as one cut short, adds no coins; a missing trace gives
        // 0.
        const eng::Json event = eng::ParseJson(line).ValueOr({});
        if (event.is_object() && event.value("event", "") == "coins") {
            coins += event.value("added", 0);
        }
    }
    return coins;
}

/// A long life for the frames flag: the kill or the run's own end comes first.
constexpr const char* kManyFrames = "1000000";
/// The first guess at how long a game lives, until one has been seen to end by itself.
constexpr double kFirstLifeSeconds = 3.0;

} // namespace

// Lives on the stack of its thread and needs no lock. `progress` is what the last faultless game
// left in `folder`, so the two must be reset together.
struct Runner::Lane {
    int index = 0;
    fs::path folder;
    std::mt19937 random;
    Progress progress;
    double lifeSeconds[2] = {kFirstLifeSeconds, kFirstLifeSeconds}; ///< autopilot, flow
    int games = 0;
};

Runner::Runner(Settings settings) : m_settings(std::move(settings)) {
    std::error_code error;
    // With the error code, a missing scripts folder leaves the list empty, and every game is then
    // an autopilot run.
    for (const auto& entry : fs::directory_iterator(m_settings.scripts, error)) {
        if (entry.path().extension() == ".jsonl") {
            m_flows.push_back(entry.path());
        }
    }
    // Directory order is unspecified, and a flow is drawn by its index, so sorting lets the same
    // seed pick the same scripts.
    std::sort(m_flows.begin(), m_flows.end());
}

int Runner::Run() {
    // Set before the first lane starts, because `ShouldStop` reads it on their threads.
    m_startSeconds = NowSeconds();
    fs::create_directories(m_settings.workFolder);
    std::vector<std::thread> lanes;
    for (int i = 0; i < m_settings.jobs; ++i) {
        lanes.emplace_back([this, i] { RunLane(i); });
    }
    for (std::thread& lane : lanes) {
        // The totals below are complete only after every lane has finished its last game.
        lane.join();
    }
    if (const int signal = eng::QuitSignals::Received()) {
        std::printf("stopped on %s\n", eng::QuitSignals::Name(signal));
    }
    std::printf("kills %d, games that ended by themselves %d, faults %d, checked stores holding progress %d, "
                "%.0f s\n",
                m_kills.load(), m_endedAlone.load(), m_faults.load(), m_saved.load(),
                NowSeconds() - m_startSeconds);
    return m_faults.load();
}

// Asked only between games, so the goal can be overshot by up to `jobs` - 1 kills: at 999 of 1000
// with four games running, the count may end at 1003.
bool Runner::ShouldStop() const {
    return eng::QuitSignals::Received() != 0 || m_kills.load() >= m_settings.kills ||
           (m_settings.maxSeconds > 0.0 && NowSeconds() - m_startSeconds >= m_settings.maxSeconds);
}

void Runner::RunLane(int index) {
    Lane lane;
    lane.index = index;
    lane.folder = m_settings.workFolder / ("lane-" + std::to_string(index));
    // Gives each lane a sequence of its own: seed 1 and lane 2 make 7921.
    lane.random.seed(m_settings.seed * 7919u + static_cast<std::uint32_t>(index));
    // A store left by an earlier session would not match the lane's empty progress.
    fs::remove_all(lane.folder);
    fs::create_directories(lane.folder / "data");
    while (!ShouldStop()) {
        if (!PlayOne(lane)) {
            // A fault leaves the folder for inspection; the lane goes on from a first launch.
            lane.progress = {};
            // The store goes together with the remembered progress; keeping either one would make
            // the next comparison meaningless. `Report` has copied the folder by now.
            fs::remove_all(lane.folder);
            fs::create_directories(lane.folder / "data");
        }
    }
}

bool Runner::PlayOne(Lane& lane) {
    const fs::path data = lane.folder / "data";
    const fs::path trace = lane.folder / "trace.jsonl";
    // Coins of an earlier run must not be counted again.
    fs::remove(trace);
    std::vector<std::string> arguments = {"--headless",
                                          "--size",
                                          "270x480",
                                          "--frames",
                                          kManyFrames,
                                          "--content",
                                          m_settings.content.string(),
                                          "--data-dir",
                                          data.string(),
                                          "--seed",
                                          std::to_string(lane.random())};
    // One game in four is a flow, provided there are any.
    const bool flow = !m_flows.empty() && std::uniform_int_distribution<int>(0, 3)(lane.random) == 0;
    std::string played;
    if (flow) {
        const fs::path& script =
            m_flows[std::uniform_int_distribution<std::size_t>(0, m_flows.size() - 1)(lane.random)];
        arguments.insert(arguments.end(), {"--script", script.string()});
        played = "flow " + script.filename().string();
    } else {
        // Any level the lane has unlocked so far, so that runs reach the later levels too.
        const int highest = lane.progress.unlockedLevels.empty() ? 0 : *lane.progress.unlockedLevels.rbegin();
        // The set holds 0-based indexes and the flag takes 1-based levels: with 0, 1 and 2
        // unlocked, the draw gives level 1 to 3. Before the first save it is level 1.
        const int level = std::uniform_int_distribution<int>(0, highest)(lane.random) + 1;
        arguments.insert(arguments.end(), {"--level", std::to_string(level), "--autopilot", "--max-seconds",
                                           "40", "--trace", trace.string()});
        played = "autopilot run of level " + std::to_string(level);
    }
    // Autopilot runs and flows keep separate estimates, as their lengths differ. The kill instant
    // is drawn evenly from 0 to the estimate.
    double& life = lane.lifeSeconds[flow ? 1 : 0];
    const double killAfter = std::uniform_real_distribution<double>(0.0, life)(lane.random);
    const double started = NowSeconds();
    std::optional<int> exitCode;
    {
        GameProcess game(m_settings.game.string(), arguments);
        if (!game.Started()) {
            Report(lane, "the game could not be started: " + m_settings.game.string());
            return false;
        }
        // A quit signal brings the kill forward: the game dies as any other, and is checked.
        exitCode = game.WaitUntil(std::chrono::steady_clock::now() +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(killAfter)),
                                  [] { return eng::QuitSignals::Received() != 0; });
        if (!exitCode) {
            game.Kill();
            ++m_kills;
        } else {
            ++m_endedAlone;
            // A game that ended before its kill pulls the estimate down by at most a tenth at a
            // time: from 3.0 s, one that lasted 1.2 s gives max(2.7, 1.2) = 2.7. Later kills then
            // fall more often while the game is still alive.
            life = std::max(life * 0.9, NowSeconds() - started);
        }
    }
    ++lane.games;
    const std::string when = played + (exitCode ? " that ended by itself with " + std::to_string(*exitCode)
                                                : " killed after " + std::to_string(killAfter) + " s");
    const StoreReading store = ReadStore(data / "prefs.json");
    const StoreReading backup = ReadStore(data / "prefs.json.bak");
    // The backup must be sound even when the store is, since the next interrupted write may leave
    // only the backup.
    std::string fault = !store.fault.empty() ? store.fault : backup.fault;
    if (fault.empty()) {
        fault = FindDamagedCopies(data);
    }
    // Between the two renames of a write only the backup exists, and the game reads that.
    const Progress& progress = fs::exists(data / "prefs.json") ? store.progress : backup.progress;
    if (fault.empty()) {
        // After a flow a lower coin count is accepted; lost levels or characters are still a
        // fault.
        fault = FindRegression(lane.progress, progress, !flow);
    }
    // The exact sum holds only for an autopilot run that finished normally on top of a known save.
    // With 120 coins before and events of 5 and 10 in the trace, 135 must be stored. A killed run
    // may have reported coins it had not stored yet.
    if (fault.empty() && exitCode && *exitCode == 0 && !flow && lane.progress.saved) {
        const int expected = lane.progress.coin + CoinsInTrace(trace);
        if (progress.coin != expected) {
            fault = "the run picked up coins up to " + std::to_string(expected) + " but " +
                    std::to_string(progress.coin) + " were stored";
        }
    }
    if (!fault.empty()) {
        Report(lane, when + ": " + fault);
        return false;
    }
    // Adds one for a store with a save document and nothing for a game killed before its first
    // save.
    m_saved += progress.saved;
    lane.progress = progress;
    const int kills = m_kills.load();
    // Games that ended by themselves are left out, or they would repeat the line while the count
    // stands at a multiple of 500.
    if (!exitCode && kills % 500 == 0) {
        std::lock_guard lock(m_printing);
        std::printf("%d kills, %d faults\n", kills, m_faults.load());
        std::fflush(stdout);
    }
    return true;
}

void Runner::Report(Lane& lane, const std::string& fault) {
    ++m_faults;
    const fs::path kept = m_settings.workFolder / ("fault-" + std::to_string(m_faults.load()));
    // The error code keeps a failed copy from throwing out of the lane's thread; the fault is
    // still counted and printed.
    std::error_code error;
    // Clears a folder of the same number left by an earlier session, so that the two do not mix.
    fs::remove_all(kept, error);
    fs::copy(lane.folder, kept, fs::copy_options::recursive, error);
    // Taken only after the copy, so that a large folder does not hold up the other lanes'
    // printing.
    std::lock_guard lock(m_printing);
    std::printf("FAULT (lane %d, game %d): %s; its folder is kept as %s\n", lane.index, lane.games,
                fault.c_str(), kept.string().c_str());
    std::fflush(stdout);
}

} // namespace Torvik::Aeloria::KillTest
