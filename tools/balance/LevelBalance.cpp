/*
 * Measures how hard the levels are by letting the autopilot play the real game without a window
 * and reading the results from its trace. Play runs one game for a level and a seed, and FromTrace
 * turns the trace lines into a BalanceRun. Measure and MeasureEndless repeat this over a range of
 * seeds and gather medians, deaths and counts of endings. The table functions and EarlyDeaths then
 * turn those figures into text without playing anything.
 */
#include "tools/balance/LevelBalance.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// Works on a copy, as it has to sort. An odd count gives the middle value and an even count the
// mean of the two in the middle: 10, 20, 40 and 80 give 30. An empty list gives 0.
float Median(std::vector<float> values) {
    if (values.empty()) {
        return 0.0f;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5f * (values[middle - 1] + values[middle]);
}

/// Reads the run's figures from its trace.
BalanceRun FromTrace(const std::vector<std::string>& lines) {
    BalanceRun run;
    // Negative times mean "not seen yet", since 0 can be a real time in the trace.
    double playedAt = -1.0;
    double endedAt = -1.0;
    for (const std::string& line : lines) {
        const eng::Json event = eng::ParseJson(line).ValueOr({});
        // A line that is not a JSON object gets an empty name, matches no branch below and is
        // passed over.
        const std::string name = event.is_object() ? event.value("event", "") : "";
        if (name == "run_start") {
            run.layoutSeed = event.value("layoutSeed", 0u);
        } else if (name == "run_state" && event.value("state", "") == "Playing" && playedAt < 0.0) {
            // The first change to Playing counts, so coming back to that state later does not
            // shorten the measured time.
            playedAt = event.value("t", 0.0);
        } else if (name == "run_end") {
            endedAt = event.value("t", 0.0);
            run.height = event.value("height", 0);
        } else if (name == "player_died" && run.deathCause.empty()) {
            // The first death with a cause decides; later ones do not replace it.
            run.deathCause = event.value("cause", "other");
        } else if (name == "autopilot_end") {
            run.outcome = event.value("outcome", "");
            run.score = event.value("score", 0);
            // The time of run_end goes first. The end of the autopilot stands in when no run_end
            // came before it, as for a run that was stopped while still in play.
            if (endedAt < 0.0) {
                endedAt = event.value("t", 0.0);
            }
        }
    }
    // Playing from 2.5 to an end at 62.5 gives 60 s. If either time is missing, or the end lies
    // before the start, the run counts as 0 s.
    run.seconds = playedAt >= 0.0 && endedAt >= playedAt ? static_cast<float>(endedAt - playedAt) : 0.0f;
    return run;
}

} // namespace

BalanceRun LevelBalance::Play(int level, std::uint32_t seed) const {
    // Process, level and seed make up the name, so each run has its own data folder and does not
    // pick up saved progress from another.
    const fs::path folder =
        fs::temp_directory_path() / ("aeloria-balance-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(level) + "-" + std::to_string(seed));
    fs::remove_all(folder);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.seed = seed;
    options.app.contentDir = m_contentDir;
    options.app.dataDir = folder.string();
    // A second limit behind the autopilot's own, counted at 60 frames per second with 10 s to
    // spare: 120 s would give 7800 frames. The autopilot's limit should come first, as its closing
    // event carries the outcome and the score.
    options.app.maxFrames = static_cast<std::uint64_t>((m_maxSeconds + 10.0f) * 60.0f);
    options.level = level;
    options.endless = level == kEndless;
    options.autopilot = true;
    options.maxSeconds = m_maxSeconds;
    options.layoutSeed = m_layoutSeed;
    // Declared outside the block because the trace goes away with the app. The block also ends the
    // app before its data folder is removed.
    std::vector<std::string> lines;
    {
        GameApp app(options);
        if (!app.Start()) {
            return {"no start", 0, 0.0f, ""};
        }
        eng::World& world = app.GetWorld();
        eng::Trace* trace = world.FindService<eng::Trace>();
        trace = trace ? trace : &world.AddService<eng::Trace>();
        // Has to be switched on before Run, or the events of the run would not be there to read.
        trace->KeepLines(true);
        app.Run();
        lines = trace->Lines();
    }
    fs::remove_all(folder);
    BalanceRun run = FromTrace(lines);
    run.seed = seed;
    return run;
}

// Plays the seeds from 1 to the given count, so different levels are measured over the same seeds.
// With a count of 0 the medians are 0.
LevelFigures LevelBalance::Measure(int level, int seeds) const {
    LevelFigures figures;
    figures.level = level;
    std::vector<float> scores;
    std::vector<float> seconds;
    for (int seed = 1; seed <= seeds; ++seed) {
        const BalanceRun run = Play(level, static_cast<std::uint32_t>(seed));
        ++figures.runs;
        if (!run.deathCause.empty()) {
            figures.deaths.push_back(run);
        }
        // Each run overwrites this, so the value of the last one stays.
        figures.layoutSeed = run.layoutSeed;
        figures.completed += run.outcome == "Completed";
        scores.push_back(static_cast<float>(run.score));
        seconds.push_back(run.seconds);
        // A death cause goes before the outcome, so a run that ended in a fall is counted under
        // "fall" whatever the autopilot reported. Completed runs without a death are left out
        // here, as they have their own counter. A run with neither is "unfinished".
        if (!run.deathCause.empty()) {
            ++figures.endings[run.deathCause];
        } else if (run.outcome != "Completed") {
            ++figures.endings[run.outcome.empty() ? "unfinished" : run.outcome];
        }
    }
    figures.medianScore = Median(scores);
    figures.medianSeconds = Median(seconds);
    return figures;
}

EndlessFigures LevelBalance::MeasureEndless(int seeds) const {
    EndlessFigures figures;
    std::vector<float> heights;
    std::vector<float> scores;
    std::vector<float> seconds;
    for (int seed = 1; seed <= seeds; ++seed) {
        const BalanceRun run = Play(kEndless, static_cast<std::uint32_t>(seed));
        ++figures.runs;
        if (!run.deathCause.empty()) {
            figures.deaths.push_back(run);
        }
        heights.push_back(static_cast<float>(run.height));
        scores.push_back(static_cast<float>(run.score));
        seconds.push_back(run.seconds);
        // Endless play has no counter for completed runs, so each run adds to exactly one ending
        // and the counts sum up to the number of runs.
        ++figures.endings[!run.deathCause.empty() ? run.deathCause
                                                  : (run.outcome.empty() ? "unfinished" : run.outcome)];
    }
    figures.medianHeight = Median(heights);
    figures.medianScore = Median(scores);
    figures.medianSeconds = Median(seconds);
    return figures;
}

std::string LevelBalance::EndlessTable(const EndlessFigures& figures) {
    const auto count = [&](const char* ending) {
        // An ending that never happened has no entry in the map and is shown as 0.
        const auto found = figures.endings.find(ending);
        return found == figures.endings.end() ? 0 : found->second;
    };
    char row[256];
    // Four endings have a column. Others, such as "unfinished", still count in the number of runs,
    // so the columns can add up to less than that.
    std::snprintf(row, sizeof row, "| %d | %.1f | %.0f | %.0f | %d | %d | %d | %d |\n", figures.runs,
                  static_cast<double>(figures.medianSeconds), static_cast<double>(figures.medianHeight),
                  static_cast<double>(figures.medianScore), count("fall"), count("enemy"), count("trap"),
                  count("time limit"));
    return "| Runs | Median run time (s) | Median height (m) | Median score | Fell | Enemy | Trap | Time "
           "limit |\n"
           "|---|---|---|---|---|---|---|---|\n" +
           std::string(row);
}

// Lists the deaths up to and including the given time. With a limit of 10 s, deaths at 4 s and 12
// s give one line and a count of 1. The number of runs is passed in because the list holds just
// the runs that ended in a death.
std::string LevelBalance::EarlyDeaths(const std::string& title, const std::vector<BalanceRun>& deaths,
                                      int runs, float seconds) {
    std::string lines;
    int count = 0;
    for (const BalanceRun& run : deaths) {
        if (run.seconds > seconds) {
            continue;
        }
        ++count;
        char line[128];
        std::snprintf(line, sizeof line, "  seed %u: %s after %.2f s, score %d\n",
                      static_cast<unsigned>(run.seed), run.deathCause.c_str(),
                      static_cast<double>(run.seconds), run.score);
        lines += line;
    }
    // Written after the loop because it needs the final count, then put in front of the lines.
    char head[160];
    std::snprintf(head, sizeof head, "%s: %d of %d runs died within %.1f s of play\n", title.c_str(), count,
                  runs, static_cast<double>(seconds));
    return head + lines;
}

std::string LevelBalance::Table(const std::vector<LevelFigures>& levels) {
    std::string table =
        "| Level | Layout seed | Completed | Median score | Median run time (s) | Fell | Enemy | Trap | Time "
        "limit |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelFigures& figures : levels) {
        const auto count = [&](const char* ending) {
            const auto found = figures.endings.find(ending);
            return found == figures.endings.end() ? 0 : found->second;
        };
        char row[256];
        // The values follow the order of the heading above, where the score comes before the time,
        // unlike in EndlessTable. The share is worked out only when there are runs, to avoid
        // dividing by zero: 7 of 20 prints as 35 %.
        std::snprintf(row, sizeof row, "| %d | %u | %d / %d (%.0f %%) | %.0f | %.1f | %d | %d | %d | %d |\n",
                      figures.level, static_cast<unsigned>(figures.layoutSeed), figures.completed,
                      figures.runs, figures.runs > 0 ? 100.0 * figures.completed / figures.runs : 0.0,
                      static_cast<double>(figures.medianScore), static_cast<double>(figures.medianSeconds),
                      count("fall"), count("enemy"), count("trap"), count("time limit"));
        table += row;
    }
    return table;
}

} // namespace Torvik::Aeloria
