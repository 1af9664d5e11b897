#include "app/CommandLine.h"

#include "app/replay/ReplayShelf.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

namespace Torvik::Aeloria {

namespace {

/// The reason a value was refused; empty when it was taken.
using Problem = std::optional<std::string>;

struct Flag {
    const char* name;
    const char* value; ///< the value's placeholder; null for a switch
    const char* help;
    std::function<Problem(CommandLineOptions&, const std::string&)> apply;
};

constexpr int kMaxSide = 8192;
/// An hour of 1/60 s frames.
constexpr std::uint64_t kUnattendedFrames = 60ull * 60ull * 60ull;

template <class Int> bool ReadInteger(const std::string& text, Int& result) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, result);
    return error == std::errc() && stop == end && !text.empty();
}

bool ReadNumber(const std::string& text, float& result) {
    return eng::NumberText::Parse(text, result);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

Problem ReadFrames(CommandLineOptions& options, const std::string& value) {
    std::uint64_t frames = 0;
    if (!ReadInteger(value, frames) || frames == 0) {
        return "--frames needs a whole number of frames above 0, not '" + value + "'";
    }
    options.app.maxFrames = frames;
    return std::nullopt;
}

Problem ReadSeed(CommandLineOptions& options, const std::string& value) {
    std::uint32_t seed = 0;
    if (!ReadInteger(value, seed)) {
        return "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
    }
    options.app.seed = seed;
    options.seedGiven = true;
    return std::nullopt;
}

Problem ReadLayoutSeed(CommandLineOptions& options, const std::string& value) {
    std::uint32_t seed = 0;
    if (!ReadInteger(value, seed)) {
        return "--layout-seed needs a whole number from 0 to 4294967295, not '" + value + "'";
    }
    options.layoutSeed = seed;
    return std::nullopt;
}

Problem ReadSize(CommandLineOptions& options, const std::string& value) {
    const std::vector<std::string> parts = Split(value, 'x');
    int width = 0;
    int height = 0;
    if (parts.size() != 2 || !ReadInteger(parts[0], width) || !ReadInteger(parts[1], height) || width < 1 ||
        height < 1 || width > kMaxSide || height > kMaxSide) {
        return "--size needs WIDTHxHEIGHT in px, each 1 to " + std::to_string(kMaxSide) + ", not '" + value +
               "'";
    }
    options.app.width = width;
    options.app.height = height;
    return std::nullopt;
}

Problem ReadSafeArea(CommandLineOptions& options, const std::string& value) {
    const std::vector<std::string> parts = Split(value, ',');
    float insets[4] = {};
    bool valid = parts.size() == 4;
    for (std::size_t i = 0; valid && i < 4; ++i) {
        valid = ReadNumber(parts[i], insets[i]) && insets[i] >= 0.0f;
    }
    if (!valid || insets[0] + insets[2] >= eng::Screen::kWidth ||
        insets[1] + insets[3] >= eng::Screen::kHeight) {
        return "--safe-area needs LEFT,TOP,RIGHT,BOTTOM insets in px (0 or more, leaving some screen), not "
               "'" +
               value + "'";
    }
    options.app.safeArea = {insets[0], insets[1], insets[2], insets[3]};
    return std::nullopt;
}

Problem ReadFolder(std::string flag, std::string& target, const std::string& value) {
    if (value.empty()) {
        return flag + " needs a folder";
    }
    target = value;
    return std::nullopt;
}

Problem ReadFileName(std::string flag, std::string& target, const std::string& value) {
    if (value.empty()) {
        return flag + " needs a file name";
    }
    target = value;
    return std::nullopt;
}

Problem ReadLevel(CommandLineOptions& options, const std::string& value) {
    int level = 0;
    if (!ReadInteger(value, level) || level < 1) {
        return "--level needs a level number from 1, not '" + value + "'";
    }
    options.level = level;
    return std::nullopt;
}

Problem ReadMaxSeconds(CommandLineOptions& options, const std::string& value) {
    float seconds = 0.0f;
    if (!ReadNumber(value, seconds) || !(seconds > 0.0f)) {
        return "--max-seconds needs a number of game seconds above 0, not '" + value + "'";
    }
    options.maxSeconds = seconds;
    return std::nullopt;
}

/// Without drawing there is no picture to save, and a window would show nothing.
Problem CheckNoDraw(const CommandLineOptions& options) {
    if (!options.app.drawNothing) {
        return std::nullopt;
    }
    if (!options.app.headless) {
        return "--no-draw needs --headless";
    }
    if (!options.app.screenshotPath.empty() || (options.script && options.script->TakesScreenshots())) {
        return "--no-draw draws no picture to take a screenshot of";
    }
    return std::nullopt;
}

Problem ReadReplay(CommandLineOptions& options, const std::string& value) {
    if (value.empty()) {
        return "--replay needs a file name";
    }
    std::string error;
    options.replay = ReplayShelf::Load(value, error);
    return options.replay ? Problem() : Problem("--replay: " + error);
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window and without sound, 1/60 s frames as fast as possible",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.app.headless = true;
             return std::nullopt;
         }},
        {"--no-draw", nullptr, "with --headless: run the same frames without drawing them (simulations)",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.app.drawNothing = true;
             return std::nullopt;
         }},
        {"--reduced-motion", nullptr,
         "no shake, flashes or squash for this start, as the setting gives; the stored setting stays",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.reducedMotion = true;
             return std::nullopt;
         }},
        {"--frames", "N", "quit after N frames (headless default: 120)", ReadFrames},
        {"--seed", "S",
         "seed of the play and of each endless climb's layout, never of a level's layout (default: "
         "fresh from the system; 5489 with --autopilot)",
         ReadSeed},
        {"--layout-seed", "S", "play every run on layout S instead of its level's own (trying layouts)",
         ReadLayoutSeed},
        {"--screenshot", "FILE.png", "write the last frame drawn to a PNG file",
         [](CommandLineOptions& o, const std::string& value) -> Problem {
             if (value.empty()) {
                 return "--screenshot needs a file name";
             }
             o.app.screenshotPath = value;
             return std::nullopt;
         }},
        {"--script", "FILE", "play the timed inputs of a JSON Lines script (README: Input scripts)",
         [](CommandLineOptions& o, const std::string& value) -> Problem {
             std::string error;
             o.script = eng::InputScript::Load(value, error);
             return o.script ? Problem() : Problem(error);
         }},
        {"--data-dir", "DIR", "keep progress in DIR instead of the per-user data folder",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFolder("--data-dir", o.app.dataDir, value);
         }},
        {"--content", "DIR", "read art, sounds and data from DIR (default: content beside the executable)",
         [](CommandLineOptions& o, const std::string& value) -> Problem {
             std::string folder;
             Problem problem = ReadFolder("--content", folder, value);
             o.app.contentDir = folder;
             return problem;
         }},
        {"--size", "WxH", "window or picture size in px (default 540x960, headless 1080x1920)", ReadSize},
        {"--safe-area", "L,T,R,B", "safe-area insets in logical px, as on a phone with a notch",
         ReadSafeArea},
        {"--level", "N", "start level N (from 1) at once after the boot, as if chosen in the level selection",
         ReadLevel},
        {"--endless", nullptr, "start the endless climb at once after the boot, as its menu button does",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.endless = true;
             return std::nullopt;
         }},
        {"--autopilot", nullptr,
         "play the --level or --endless run through the on-screen controls in 1/60 s frames, then quit",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.autopilot = true;
             // Fixed frames give a window or a browser the same run as a headless one.
             o.app.fixedFrames = true;
             return std::nullopt;
         }},
        {"--trace", "FILE", "write the run's events to FILE as JSON Lines (-: to the standard output)",
         [](CommandLineOptions& o, const std::string& value) -> Problem {
             if (value.empty()) {
                 return "--trace needs a file name";
             }
             o.tracePath = value;
             return std::nullopt;
         }},
        {"--max-seconds", "T", "quit after T seconds of game time", ReadMaxSeconds},
        {"--replay", "FILE", "play back a recorded run (README: Replays), then quit", ReadReplay},
        {"--export", "FILE", "write the progress to FILE, to carry it to another device, and quit",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFileName("--export", o.exportPath, value);
         }},
        {"--import", "FILE", "replace the progress with an exported FILE, once checked, and quit",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFileName("--import", o.importPath, value);
         }},
        {"--help", nullptr, "show this text",
         [](CommandLineOptions& o, const std::string&) -> Problem {
             o.showHelp = true;
             return std::nullopt;
         }},
    };
    return flags;
}

const Flag* FindFlag(const std::string& name) {
    for (const Flag& flag : Flags()) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

CommandLineResult Refuse(const std::string& reason) {
    CommandLineResult result;
    result.exitCode = CommandLineResult::kUsageError;
    result.message = "aeloria: " + reason + "\n\n" + CommandLine::Usage();
    return result;
}

/// A fault inside a file the flag names (a script's line): its own message says what to mend,
/// and the usage would only bury it.
CommandLineResult RefuseFileContent(const std::string& reason) {
    CommandLineResult result = Refuse(reason);
    result.message = "aeloria: " + reason + "\n";
    return result;
}

} // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('=');
            equals != std::string::npos && name.starts_with("--")) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            return Refuse(name.starts_with("-") ? "unknown option " + name
                                                : "unexpected argument '" + name + "'");
        }
        if (!flag->value && value) {
            return Refuse(name + " takes no value");
        }
        if (flag->value && !value) {
            if (i + 1 >= arguments.size()) {
                return Refuse(name + " needs a value (" + flag->value + ")");
            }
            value = arguments[++i];
        }
        if (const Problem problem = flag->apply(result.options, value.value_or(""))) {
            const bool fileContent = name == "--script" && !value->empty();
            return fileContent ? RefuseFileContent(*problem) : Refuse(*problem);
        }
    }
    if (const Problem problem = CheckNoDraw(result.options)) {
        return Refuse(*problem);
    }
    if (result.options.endless && result.options.level > 0) {
        return Refuse("--endless and --level cannot go together");
    }
    if (result.options.autopilot && result.options.level == 0 && !result.options.endless) {
        return Refuse("--autopilot needs --level N or --endless");
    }
    if (!result.options.exportPath.empty() && !result.options.importPath.empty()) {
        return Refuse("--export and --import cannot go together");
    }
    if (result.options.replay) {
        if (result.options.level > 0 || result.options.endless || result.options.autopilot ||
            result.options.maxSeconds > 0.0f) {
            return Refuse(
                "--replay plays its own level: leave out --level, --endless, --autopilot and --max-seconds");
        }
        if (result.options.layoutSeed) {
            return Refuse("--replay plays its own layout: leave out --layout-seed");
        }
        // The run is played as it was recorded: its seed, and none of it kept as a new run.
        result.options.app.seed = result.options.replay->seed;
        result.options.seedGiven = true;
        result.options.keepNoReplays = true;
        result.options.app.fixedFrames = true;
    }
    if ((result.options.autopilot || result.options.maxSeconds > 0.0f || result.options.replay) &&
        result.options.app.maxFrames == 0) {
        // The run decides when to quit; the frame limit only guards against a run that never ends.
        result.options.app.maxFrames = kUnattendedFrames;
    }
    if (!result.options.seedGiven && !result.options.autopilot) {
        result.options.app.seed = eng::Random::EntropySeed();
    }
    if (result.options.showHelp) {
        result.exitCode = 0;
        result.message = Usage();
    }
    return result;
}

std::string CommandLine::Usage() {
    std::string text = "Usage: aeloria [options]\n\nOptions:\n";
    for (const Flag& flag : Flags()) {
        std::string left = std::string("  ") + flag.name + (flag.value ? std::string(" ") + flag.value : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

} // namespace Torvik::Aeloria
