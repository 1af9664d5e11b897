/*
 * Turns the command line into one `LevelBalance` and prints what it measures. Flags are read from
 * left to right into locals, the time limit is settled once all of them are known, and then either
 * the endless climb or every pairing of level and layout is played. The tables and death lists go
 * to stdout, usage and progress to stderr, so redirecting stdout keeps the tables alone. The exit
 * code is 0 after measuring and 2 for a refused command line.
 */
#include "tools/balance/LevelBalance.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The usage text spells out this number and the endless time limit by hand, so a change here needs
// one there too.
constexpr int kDefaultSeeds = 20;
constexpr int kLevels = 20;
constexpr float kDefaultMaxSeconds = 120.0f;
/// The endless climb aims at runs of about two minutes, so its limit leaves room for long ones.
constexpr float kDefaultEndlessMaxSeconds = 900.0f;

void Usage() {
    std::fputs("usage: aeloria_balance [--seeds N] [--levels FIRST-LAST | --endless] [--max-seconds T]\n"
               "                       [--layout-seed S | --try-layouts FIRST-LAST] [--content DIR]\n"
               "                       [--early-deaths S]\n"
               "  plays every level headless with the autopilot, N seeds each (default 20, at least 20 for\n"
               "  the figures in the README), and prints one Markdown row per level; with --endless it\n"
               "  plays the endless climb instead (time limit 900 s unless told) and prints its medians.\n"
               "  The seeds vary the play and the autopilot's hand on each level's own layout;\n"
               "  --layout-seed plays layout S instead, --try-layouts one row per layout seed of the range;\n"
               "  --early-deaths lists, after the table, the runs that died within S seconds of play\n",
               stderr);
}

// "3-7" gives 3 and 7, and "5" gives 5 and 5, because without a dash `substr` takes the whole
// text. Text that does not start with a number reads as 0 and is refused, as is "7-3". Both
// outputs are written even on failure, so a caller must not use them then.
bool ParseRange(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    first = std::atoi(text.substr(0, dash).c_str());
    last = dash == std::string::npos ? first : std::atoi(text.substr(dash + 1).c_str());
    return first >= 1 && last >= first;
}

} // namespace

// aeloria_balance [--seeds N] [--levels A-B]: how often the autopilot completes each level.
int main(int argc, char** argv) {
    int seeds = kDefaultSeeds;
    int first = 1;
    int last = kLevels;
    // Zero stands for "not given": the default depends on `--endless`, which may come later on the
    // command line.
    float maxSeconds = 0.0f;
    bool endless = false;
    std::optional<std::uint32_t> layoutSeed;
    // A last layout below the first means that no range was asked for. `ParseRange` never accepts
    // such a pair, so the two cases cannot be confused.
    int firstLayout = 0;
    int lastLayout = -1;
    std::string content = AELORIA_BALANCE_CONTENT_DIR;
    std::optional<float> earlySeconds;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A flag that needs a value but stands last matches none of the branches below and ends in
        // the usage text.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seeds" && hasValue) {
            seeds = std::atoi(args[++i].c_str());
        } else if (args[i] == "--levels" && hasValue) {
            if (!ParseRange(args[++i], first, last)) {
                Usage();
                return 2;
            }
        } else if (args[i] == "--layout-seed" && hasValue) {
            layoutSeed = static_cast<std::uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 10));
        } else if (args[i] == "--try-layouts" && hasValue) {
            if (!ParseRange(args[++i], firstLayout, lastLayout)) {
                Usage();
                return 2;
            }
        } else if (args[i] == "--endless") {
            endless = true;
        } else if (args[i] == "--max-seconds" && hasValue) {
            maxSeconds = static_cast<float>(std::atof(args[++i].c_str()));
        } else if (args[i] == "--early-deaths" && hasValue) {
            earlySeconds = static_cast<float>(std::atof(args[++i].c_str()));
        } else if (args[i] == "--content" && hasValue) {
            content = args[++i];
        } else {
            Usage();
            return 2;
        }
    }
    if (maxSeconds == 0.0f) {
        maxSeconds = endless ? kDefaultEndlessMaxSeconds : kDefaultMaxSeconds;
    }
    // Written as a negation so that a NaN, which `atof` can read from "nan", is refused along with
    // negative limits.
    if (seeds < 1 || !(maxSeconds > 0.0f)) {
        Usage();
        return 2;
    }
    Torvik::Aeloria::LevelBalance balance(content, maxSeconds);
    balance.SetLayoutSeed(layoutSeed);
    // This branch returns before the loops below, so `--levels` and `--try-layouts` have no effect
    // on the endless climb.
    if (endless) {
        const Torvik::Aeloria::EndlessFigures figures = balance.MeasureEndless(seeds);
        std::fputs(Torvik::Aeloria::LevelBalance::EndlessTable(figures).c_str(), stdout);
        if (earlySeconds) {
            std::fputs(Torvik::Aeloria::LevelBalance::EarlyDeaths("Endless climb", figures.deaths,
                                                                  figures.runs, *earlySeconds)
                           .c_str(),
                       stdout);
        }
        return 0;
    }
    std::vector<Torvik::Aeloria::LevelFigures> levels;
    for (int level = first; level <= last; ++level) {
        // Without a range of layouts to try, one pass on the level's own (or the given) layout.
        for (int layout = firstLayout; layout <= std::max(firstLayout, lastLayout); ++layout) {
            // Without a range the bounds are 0 and max(0, -1) = 0: one pass, which leaves the
            // layout set before the loops alone. With 5-8 there are four passes, and each replaces
            // any `--layout-seed`.
            if (lastLayout >= firstLayout) {
                balance.SetLayoutSeed(static_cast<std::uint32_t>(layout));
            }
            levels.push_back(balance.Measure(level, seeds));
            // The table appears only after the last run, so this line shows progress meanwhile.
            std::fprintf(stderr, "level %d, layout %u: %d of %d completed\n", level,
                         static_cast<unsigned>(levels.back().layoutSeed), levels.back().completed, seeds);
        }
    }
    std::fputs(Torvik::Aeloria::LevelBalance::Table(levels).c_str(), stdout);
    if (earlySeconds) {
        for (const Torvik::Aeloria::LevelFigures& figures : levels) {
            std::fputs(Torvik::Aeloria::LevelBalance::EarlyDeaths("Level " + std::to_string(figures.level),
                                                                  figures.deaths, figures.runs, *earlySeconds)
                           .c_str(),
                       stdout);
        }
    }
    return 0;
}
