#pragma once

#include "engine/platform/ApplicationSettings.h"
#include "engine/platform/InputScript.h"
#include "game/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// What the command line asked for.
struct CommandLineOptions {
    /// Inputs to play instead of (headless) or before (window) a person's, read and checked.
    std::optional<eng::InputScript> script;
    eng::ApplicationSettings app;
    bool showHelp = false;
    /// The level to start at once after the boot, 1-based; 0 starts at the menu.
    int level = 0;
    /// Plays the level through the on-screen controls (needs `level` or `endless`).
    bool autopilot = false;
    /// Starts the endless climb at once after the boot, instead of a level.
    bool endless = false;
    /// Starts the daily climb of this day ("YYYY-MM-DD", checked) at once after the boot; empty: none.
    std::string daily;
    /// JSON Lines file the run's events are written to; empty writes none.
    std::string tracePath;
    /// Game seconds after which a headless run quits; 0 or less: no limit.
    float maxSeconds = 0.0f;
    /// A recorded run to play back instead of a person's input, read and checked (its version and
    /// content are compared once the content folder is known).
    std::optional<Replay> replay;
    /// Write the save document to this file and quit, without starting the game.
    std::string exportPath;
    /// Replace the save document with this file's, once checked, and quit.
    std::string importPath;
    /// Draw with reduced motion for this start whatever the setting says, storing nothing.
    bool reducedMotion = false;
    /// `--language`: the table to speak for this start (one of `eng::LanguageCodes::All`); empty
    /// follows the setting (headless: English).
    std::string language;
    /// `--text-size`: texts at this percentage for the start (0: as the setting gives).
    int textSize = 0;
    /// Keep no replays of the runs in the data folder.
    bool keepNoReplays = false;
    /// `--seed` was given; otherwise the seed comes from the system's entropy (the autopilot
    /// keeps the fixed default, so that its runs repeat).
    bool seedGiven = false;
    /// `--server`: the score server's base URL (checked), over the content's `serverUrl`.
    std::string serverUrl;
    /// `--layout-seed`: the layout every run plays on instead of its level's own.
    std::optional<std::uint32_t> layoutSeed;
};

/// The outcome of reading the command line: either options to run with, or an exit code with the
/// text to print (the usage for --help; the reason and the usage for a mistake).
struct CommandLineResult {
    static constexpr int kContinue = -1;
    /// Exit code for a command line the game does not understand.
    static constexpr int kUsageError = 2;

    CommandLineOptions options;
    int exitCode = kContinue;
    std::string message;

    bool ShouldRun() const { return exitCode == kContinue; }
};

/// The game's flags, kept in one table so that a new flag is one more row. Each flag is written
/// `--name VALUE` or `--name=VALUE`.
class CommandLine {
public:
    /// Reads `arguments` (without the program name).
    static CommandLineResult Parse(const std::vector<std::string>& arguments);
    /// The usage text that --help prints.
    static std::string Usage();
};

} // namespace Torvik::Aeloria
