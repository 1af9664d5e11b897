/*
 * Turns the program's arguments into options to run with, or into an exit code and the text to
 * print. One table, built by `Flags()`, drives both the parsing and the usage text, so a row's
 * name, value placeholder, help, action and conflicts stand together. `Parse` first pairs names
 * with values and checks them against the table, then lets the rows' `apply` functions fill the
 * options in the order written. Rules that span several flags, and defaults that depend on them,
 * come last, once the order of the flags no longer matters. A refusal is a fresh result, so
 * half-filled options do not leave with it.
 */
#include "app/CommandLine.h"

#include "engine/core/LanguageCodes.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/net/ServerUrl.h"
#include "game/data/TextSize.h"
#include "game/replay/ReplayShelf.h"
#include "game/run/DailyClimb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

namespace Torvik::Aeloria {

namespace {

// One row of the table. Parsing looks at `value` to decide whether the flag takes an argument, and
// `Usage` prints the same placeholder, so the two cannot disagree.
struct Flag {
    const char* name;
    const char* value; ///< the value's placeholder; null for a switch
    const char* help;
    // Checks the text and stores it in the options; an error returned here becomes the refusal's
    // message. A switch gets an empty string, which its row ignores.
    std::function<eng::Check(CommandLineOptions&, const std::string&)> apply;
    /// The flags this one cannot go with, in either order (naming a pair on one of its rows is
    /// enough).
    std::vector<std::string_view> conflicts = {};
};

/// The flags that start or shape a game. Moving the progress (`--export`, `--import`) starts none,
/// so it would take them and then silently ignore them.
constexpr std::string_view kGameFlags[] = {
    "--level",      "--endless",     "--autopilot", "--replay",      "--script",         "--trace",
    "--screenshot", "--frames",      "--seed",      "--size",        "--reduced-motion", "--no-draw",
    "--safe-area",  "--max-seconds", "--daily",     "--layout-seed", "--language",
    "--server",     "--text-size"};

/// `kGameFlags` and `more`, as the conflicts of a row.
std::vector<std::string_view> GameFlagsAnd(std::initializer_list<std::string_view> more) {
    // The views point at string literals, which live as long as the program, so the rows may keep
    // them.
    std::vector<std::string_view> flags(std::begin(kGameFlags), std::end(kGameFlags));
    flags.insert(flags.end(), more);
    return flags;
}

// The largest width or height `--size` takes, the limit itself included.
constexpr int kMaxSide = 8192;
/// An hour of 1/60 s frames.
constexpr std::uint64_t kUnattendedFrames = 60ull * 60ull * 60ull;

/// The frame limit of a run that decides itself when to quit: an hour of frames beyond its time
/// limit, so that the guard never cuts a long `--max-seconds` short.
std::uint64_t UnattendedFrames(float maxSeconds) {
    // A limit of 0 (none given) yields the bare hour, 216000 frames. With `--max-seconds 90` it is
    // 90 * 60 + 216000 = 221400. The sum is made in double, where a huge limit cannot wrap around
    // as an integer would.
    const double frames = std::ceil(std::max(0.0, static_cast<double>(maxSeconds)) * 60.0) +
                          static_cast<double>(kUnattendedFrames);
    // Far beyond any run; also keeps the conversion defined for a huge limit.
    constexpr double kMostFrames = 1e18;
    return static_cast<std::uint64_t>(std::min(frames, kMostFrames));
}

// Takes the text only if all of it is one number that fits `Int`. `from_chars` skips no spaces and
// takes no plus sign, and for an unsigned type no minus either; "12x" fails because the parse
// stops before the end, and 4294967296 is out of range for a 32-bit seed. On failure `result`
// keeps its old value.
template <class Int> bool ReadInteger(const std::string& text, Int& result) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, result);
    return error == std::errc() && stop == end && !text.empty();
}

// Says only whether the text is a number; the callers check the range themselves.
bool ReadNumber(const std::string& text, float& result) {
    return eng::NumberText::Parse(text, result);
}

// Keeps empty parts, so that a caller counting the parts notices a missing one. Empty text gives
// no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    // `getline` reports no empty part after a final separator. Without this, "1,2,3,4," would
    // split into four parts and pass as valid insets; with it there are five, and `ReadSafeArea`
    // refuses them.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// Zero is refused because `maxFrames == 0` means to `Parse` that no frame limit was given, and it
// may then put its own there.
eng::Check ReadFrames(CommandLineOptions& options, const std::string& value) {
    std::uint64_t frames = 0;
    if (!ReadInteger(value, frames) || frames == 0) {
        return eng::Error("--frames needs a whole number of frames above 0, not '" + value + "'");
    }
    options.app.maxFrames = frames;
    return {};
}

eng::Check ReadTextSize(CommandLineOptions& options, const std::string& value) {
    int percent = 0;
    // A percentage is valid when snapping leaves it unchanged, so the accepted sizes are decided
    // in `TextSize` alone. The numbers in the message below are written by hand and must follow if
    // those sizes change.
    if (!ReadInteger(value, percent) || percent != TextSize::Snapped(percent)) {
        return eng::Error("--text-size needs 100, 125 or 150 (percent), not '" + value + "'");
    }
    options.textSize = percent;
    return {};
}

// The whole 32-bit range is valid, 0 included, so no seed value can stand for "not given".
eng::Check ReadSeed(CommandLineOptions& options, const std::string& value) {
    std::uint32_t seed = 0;
    if (!ReadInteger(value, seed)) {
        return eng::Error("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
    }
    options.app.seed = seed;
    // Keeps `Parse` from replacing the seed with one from the system's entropy.
    options.seedGiven = true;
    return {};
}

// Needs no separate marker as `--seed` does: `layoutSeed` is an optional, so layout 0 differs from
// no layout given.
eng::Check ReadLayoutSeed(CommandLineOptions& options, const std::string& value) {
    std::uint32_t seed = 0;
    if (!ReadInteger(value, seed)) {
        return eng::Error("--layout-seed needs a whole number from 0 to 4294967295, not '" + value + "'");
    }
    options.layoutSeed = seed;
    return {};
}

eng::Check ReadLanguage(CommandLineOptions& options, const std::string& value) {
    if (!eng::LanguageCodes::IsKnown(value)) {
        return eng::Error("--language needs one of " + eng::LanguageCodes::Listed() + ", not '" + value +
                          "'");
    }
    // An empty language means that the setting decides, so only a code that passed the check is
    // stored.
    options.language = value;
    return {};
}

// The separator is a small "x" and both sides must be whole numbers: "1080x1920" splits into two
// parts and passes, while "1080x" has an empty second part that `ReadInteger` refuses. Neither
// side is stored unless both are valid.
eng::Check ReadSize(CommandLineOptions& options, const std::string& value) {
    const std::vector<std::string> parts = Split(value, 'x');
    int width = 0;
    int height = 0;
    if (parts.size() != 2 || !ReadInteger(parts[0], width) || !ReadInteger(parts[1], height) || width < 1 ||
        height < 1 || width > kMaxSide || height > kMaxSide) {
        return eng::Error("--size needs WIDTHxHEIGHT in px, each 1 to " + std::to_string(kMaxSide) +
                          ", not '" + value + "'");
    }
    options.app.width = width;
    options.app.height = height;
    return {};
}

eng::Check ReadSafeArea(CommandLineOptions& options, const std::string& value) {
    const std::vector<std::string> parts = Split(value, ',');
    float insets[4] = {};
    bool valid = parts.size() == 4;
    // Stops at the first bad part. Since `valid` starts as the count check, `parts` is not indexed
    // unless it has exactly four entries.
    for (std::size_t i = 0; valid && i < 4; ++i) {
        valid = ReadNumber(parts[i], insets[i]) && insets[i] >= 0.0f;
    }
    // The insets are left, top, right, bottom, so 0 and 2 share the width and 1 and 3 the height.
    // A pair that adds up to the whole side is refused too, as it would leave no screen between
    // them.
    if (!valid || insets[0] + insets[2] >= eng::Screen::kWidth ||
        insets[1] + insets[3] >= eng::Screen::kHeight) {
        return eng::Error(
            "--safe-area needs LEFT,TOP,RIGHT,BOTTOM insets in px (0 or more, leaving some screen), not "
            "'" +
            value + "'");
    }
    options.app.safeArea = {insets[0], insets[1], insets[2], insets[3]};
    return {};
}

// `flag` serves the message alone. An empty value can arrive as `--data-dir=` or as an empty
// argument; it is refused because an empty folder would look like a flag that was not given.
eng::Check ReadFolder(std::string flag, std::string& target, const std::string& value) {
    if (value.empty()) {
        return eng::Error(flag + " needs a folder");
    }
    target = value;
    return {};
}

// The path must not be empty: `GameApp::TransferProgress` takes an empty `exportPath` to mean that
// an import was asked for.
eng::Check ReadFileName(std::string flag, std::string& target, const std::string& value) {
    if (value.empty()) {
        return eng::Error(flag + " needs a file name");
    }
    target = value;
    return {};
}

// Levels count from 1 here because 0 in the options means starting at the menu. The upper end
// cannot be checked before the content is read; `GameApp::Start` does that and ends with the same
// usage exit code.
eng::Check ReadLevel(CommandLineOptions& options, const std::string& value) {
    int level = 0;
    if (!ReadInteger(value, level) || level < 1) {
        return eng::Error("--level needs a level number from 1, not '" + value + "'");
    }
    options.level = level;
    return {};
}

eng::Check ReadDaily(CommandLineOptions& options, const std::string& value) {
    if (!DailyClimb::IsDate(value)) {
        return eng::Error("--daily needs a day of the calendar written YYYY-MM-DD, not '" + value + "'");
    }
    // Stays as text; an empty `daily` means that no daily climb was asked for.
    options.daily = value;
    return {};
}

eng::Check ReadMaxSeconds(CommandLineOptions& options, const std::string& value) {
    float seconds = 0.0f;
    // Written as "not above 0" rather than "0 or less" so that a NaN, for which every comparison
    // is false, is refused as well.
    if (!ReadNumber(value, seconds) || !(seconds > 0.0f)) {
        return eng::Error("--max-seconds needs a number of game seconds above 0, not '" + value + "'");
    }
    options.maxSeconds = seconds;
    return {};
}

/// Without drawing there is no picture to save, and a window would show nothing.
eng::Check CheckNoDraw(const CommandLineOptions& options) {
    // Needs the finished options: `--headless`, `--screenshot` and `--script` may come before or
    // after `--no-draw`, so a check inside its own row would see only the flags applied so far.
    if (!options.app.drawNothing) {
        return {};
    }
    if (!options.app.headless) {
        return eng::Error("--no-draw needs --headless");
    }
    // A script can take screenshots of its own, so it is asked as well as the `--screenshot` path.
    if (!options.app.screenshotPath.empty() || (options.script && options.script->TakesScreenshots())) {
        return eng::Error("--no-draw draws no picture to take a screenshot of");
    }
    return {};
}

eng::Check ReadReplay(CommandLineOptions& options, const std::string& value) {
    if (value.empty()) {
        return eng::Error("--replay needs a file name");
    }
    // The recording is read here, so a bad file is refused before the application exists. Whether
    // this game can play it depends on the content and is decided later, in
    // `GameApp::ReplayIsPlayable`.
    eng::Result<Replay> replay = ReplayShelf::Load(value);
    if (!replay) {
        return replay.TakeError().Within("--replay");
    }
    options.replay = std::move(replay).Value();
    return {};
}

// Built at the first call and constant from then on, so pointers to its rows stay valid;
// `GivenFlag` keeps them and `CheckAgainstGiven` compares them. The order of the rows is the order
// of the help text.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window and without sound, 1/60 s frames as fast as possible",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.app.headless = true;
             return {};
         }},
        {"--no-draw", nullptr, "with --headless: run the same frames without drawing them (simulations)",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.app.drawNothing = true;
             return {};
         }},
        {"--reduced-motion", nullptr,
         "no shake, flashes or squash for this start, as the setting gives; the stored setting stays",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.reducedMotion = true;
             return {};
         }},
        {"--language", "CODE",
         "speak this language for this start whatever the setting says, storing nothing (headless "
         "default: en; else the setting, then the system's)",
         ReadLanguage},
        {"--text-size", "PERCENT",
         "texts at PERCENT (100, 125 or 150) of their size for this start; the stored setting stays",
         ReadTextSize},
        {"--frames", "N", "quit after N frames (headless default: 120)", ReadFrames},
        {"--seed", "S",
         "seed of the play and of each endless climb's layout, never of a level's layout (default: "
         "fresh from the system; 5489 with --autopilot)",
         ReadSeed},
        {"--layout-seed", "S", "play every run on layout S instead of its level's own (trying layouts)",
         ReadLayoutSeed},
        {"--screenshot", "FILE.png", "write the last frame drawn to a PNG file",
         [](CommandLineOptions& o, const std::string& value) -> eng::Check {
             if (value.empty()) {
                 return eng::Error("--screenshot needs a file name");
             }
             o.app.screenshotPath = value;
             return {};
         }},
        {"--script", "FILE", "play the timed inputs of a JSON Lines script (docs/scripting.md)",
         [](CommandLineOptions& o, const std::string& value) -> eng::Check {
             eng::Result<eng::InputScript> script = eng::InputScript::Load(value);
             // The error goes back without the flag's name; `Parse` knows this row and prints such
             // a message without the usage.
             if (!script) {
                 return script.TakeError();
             }
             o.script = std::move(script).Value();
             return {};
         }},
        {"--data-dir", "DIR", "keep progress in DIR instead of the per-user data folder",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFolder("--data-dir", o.app.dataDir, value);
         }},
        {"--content", "DIR", "read art, sounds and data from DIR (default: content beside the executable)",
         [](CommandLineOptions& o, const std::string& value) -> eng::Check {
             // `ReadFolder` fills a string, so the folder passes through a local one. After a
             // refusal `contentDir` is set to an empty path, which does not matter because `Parse`
             // then drops these options.
             std::string folder;
             eng::Check read = ReadFolder("--content", folder, value);
             o.app.contentDir = folder;
             return read;
         }},
        {"--size", "WxH", "window or picture size in px (default 540x960, headless 1080x1920)", ReadSize},
        {"--safe-area", "L,T,R,B", "safe-area insets in logical px, as on a phone with a notch",
         ReadSafeArea},
        {"--level", "N", "start level N (from 1) at once after the boot, as if chosen in the level selection",
         ReadLevel},
        {"--endless",
         nullptr,
         "start the endless climb at once after the boot, as its menu button does",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.endless = true;
             return {};
         },
         {"--level"}},
        {"--daily",
         "YYYY-MM-DD",
         "start that day's daily climb (UTC) at once after the boot",
         ReadDaily,
         {"--level", "--endless", "--replay"}},
        {"--autopilot", nullptr,
         "play the --level, --endless or --daily run through the on-screen controls in 1/60 s frames, then "
         "quit",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.autopilot = true;
             // Fixed frames give a window or a browser the same run as a headless one.
             o.app.fixedFrames = true;
             return {};
         }},
        {"--trace", "FILE", "write the run's events to FILE as JSON Lines (-: to the standard output)",
         [](CommandLineOptions& o, const std::string& value) -> eng::Check {
             if (value.empty()) {
                 return eng::Error("--trace needs a file name");
             }
             // A lone "-" passes through here as it is, like a file name.
             o.tracePath = value;
             return {};
         }},
        {"--max-seconds", "T", "quit after T seconds of game time", ReadMaxSeconds},
        {"--replay",
         "FILE",
         "play back a recorded run (docs/replays.md), then quit",
         ReadReplay,
         // The recording names its own level, seeds, layout and inputs.
         {"--level", "--endless", "--autopilot", "--script", "--seed", "--layout-seed"}},
        {"--server",
         "URL",
         "send finished runs to the score server at URL (http or https) and show its boards",
         [](CommandLineOptions& o, const std::string& value) -> eng::Check {
             // The parsed address is used for the check alone; the options keep the text as it was
             // written.
             if (const eng::Result<eng::ServerUrl> server = eng::ServerUrl::Check(value); !server) {
                 return eng::Error("--server: " + server.Message());
             }
             o.serverUrl = value;
             return {};
         },
         // A playback sends nothing: the run it plays was sent when it was played.
         {"--replay"}},
        {"--export", "FILE", "write the progress to FILE, to carry it to another device, and quit",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFileName("--export", o.exportPath, value);
         },
         GameFlagsAnd({"--import"})},
        {"--import", "FILE", "replace the progress with an exported FILE, once checked, and quit",
         [](CommandLineOptions& o, const std::string& value) {
             return ReadFileName("--import", o.importPath, value);
         },
         GameFlagsAnd({})},
        {"--help", nullptr, "show this text",
         [](CommandLineOptions& o, const std::string&) -> eng::Check {
             o.showHelp = true;
             return {};
         }},
    };
    return flags;
}

/// A flag as written on the command line, with its value (none for a switch).
struct GivenFlag {
    // Points into the table of `Flags()`, so it is not owned, and two mentions of one flag hold
    // the same address.
    const Flag* flag = nullptr;
    std::optional<std::string> value;
};

// Looks in one direction only; the caller asks both ways.
bool Conflicts(const Flag& flag, std::string_view other) {
    return std::find(flag.conflicts.begin(), flag.conflicts.end(), other) != flag.conflicts.end();
}

/// The reason `flag` cannot follow the flags `given` before it: given twice, or one of a pair that
/// cannot go together.
eng::Check CheckAgainstGiven(const Flag& flag, const std::vector<GivenFlag>& given) {
    for (const GivenFlag& written : given) {
        const Flag* earlier = written.flag;
        // Comparing addresses is enough to find a repeat, since both pointers come from the same
        // table.
        if (earlier == &flag) {
            return eng::Error(std::string(flag.name) + " is given twice");
        }
        // `--daily` lists `--replay` but not the other way round. If `--daily` comes second, the
        // first test finds the pair; if `--replay` comes second, the second test does. The message
        // names the two in the order written.
        if (Conflicts(flag, earlier->name) || Conflicts(*earlier, flag.name)) {
            return eng::Error(std::string(earlier->name) + " and " + flag.name + " cannot go together");
        }
    }
    return {};
}

// Matches the full name exactly, with no abbreviations and no change of case. Null means that no
// row has this name, and `Parse` then refuses the argument.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& flag : Flags()) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

// Starts from a new result, so its options are the defaults and its exit code makes `ShouldRun()`
// false.
CommandLineResult Refuse(const std::string& reason) {
    CommandLineResult result;
    result.exitCode = CommandLineResult::kUsageError;
    result.message = "aeloria: " + reason + "\n\n" + CommandLine::Usage();
    return result;
}

/// A fault inside a file the flag names (a script's line): its own message says what to mend,
/// and the usage would only bury it.
CommandLineResult RefuseFileContent(const std::string& reason) {
    // Takes the exit code from `Refuse` and replaces only the message, so both kinds of refusal
    // end the program alike.
    CommandLineResult result = Refuse(reason);
    result.message = "aeloria: " + reason + "\n";
    return result;
}

} // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    // Every flag is named and checked against the others before any value is read, so that a
    // conflict is told before a file the flags name is opened.
    std::vector<GivenFlag> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        GivenFlag next;
        std::string name = arguments[i];
        // Splits at the first "=", so `--content=a=b` gives the value "a=b". `--seed=` gives an
        // empty value, not a missing one: the next argument is left alone and the flag's own check
        // refuses the empty text.
        if (const std::size_t equals = name.find('=');
            equals != std::string::npos && name.starts_with("--")) {
            next.value = name.substr(equals + 1);
            name.resize(equals);
        }
        next.flag = FindFlag(name);
        if (!next.flag) {
            return Refuse(name.starts_with("-") ? "unknown option " + name
                                                : "unexpected argument '" + name + "'");
        }
        if (const eng::Check fits = CheckAgainstGiven(*next.flag, given); !fits) {
            return Refuse(fits.Message());
        }
        // A switch written as `--endless=1` is refused; ignoring the value would make
        // `--endless=0` start the climb.
        if (!next.flag->value && next.value) {
            return Refuse(name + " takes no value");
        }
        if (next.flag->value && !next.value) {
            if (i + 1 >= arguments.size()) {
                return Refuse(name + " needs a value (" + next.flag->value + ")");
            }
            // Takes the next argument whatever it looks like and steps past it, so it is not read
            // as a flag again. This lets `--trace -` work, and it also means that `--trace
            // --headless` names a file "--headless".
            next.value = arguments[++i];
        }
        given.push_back(std::move(next));
    }
    CommandLineResult result;
    // Applied in the order written; the first value refused ends the parsing, and later files are
    // not opened.
    for (const GivenFlag& flag : given) {
        const std::string value = flag.value.value_or("");
        if (const eng::Check applied = flag.flag->apply(result.options, value); !applied) {
            // The view makes this compare the text, not the two pointers. A `--script` with an
            // empty value is a mistake on the command line itself, so it still gets the usage.
            const bool fileContent = flag.flag->name == std::string_view("--script") && !value.empty();
            return fileContent ? RefuseFileContent(applied.Message()) : Refuse(applied.Message());
        }
    }
    if (const eng::Check drawn = CheckNoDraw(result.options); !drawn) {
        return Refuse(drawn.Message());
    }
    // Level 0 can only mean that no level was given, because `ReadLevel` refuses anything below 1.
    if (result.options.autopilot && result.options.level == 0 && !result.options.endless &&
        result.options.daily.empty()) {
        return Refuse("--autopilot needs --level N, --endless or --daily");
    }
    if (result.options.replay) {
        // The run is played as it was recorded: its seed, and none of it kept as a new run.
        result.options.app.seed = result.options.replay->seed;
        // Without this the entropy step below would overwrite the recorded seed and the playback
        // would not run on it.
        result.options.seedGiven = true;
        result.options.keepNoReplays = true;
        result.options.app.fixedFrames = true;
    }
    // A limit from `--frames` is left as it is. For a replay, `GameApp` later adds the recording's
    // start frame to whatever limit stands here.
    if ((result.options.autopilot || result.options.maxSeconds > 0.0f || result.options.replay) &&
        result.options.app.maxFrames == 0) {
        // The run decides when to quit; the frame limit only guards against a run that never ends.
        result.options.app.maxFrames = UnattendedFrames(result.options.maxSeconds);
    }
    // With `--autopilot` and no `--seed`, the default in the settings stays, so that repeated runs
    // use the same seed.
    if (!result.options.seedGiven && !result.options.autopilot) {
        result.options.app.seed = eng::Random::EntropySeed();
    }
    // Comes last, so a mistake elsewhere on the line is reported in place of the help. Exit code 0
    // differs from `kContinue`, so the game does not start.
    if (result.options.showHelp) {
        result.exitCode = 0;
        result.message = Usage();
    }
    return result;
}

std::string CommandLine::Usage() {
    std::string text =
        "Usage: aeloria [options]\n\n"
        "A flag's value follows it as the next argument or after '=': --seed 7 or --seed=7.\n\n"
        "Options:\n";
    for (const Flag& flag : Flags()) {
        std::string left = std::string("  ") + flag.name + (flag.value ? std::string(" ") + flag.value : "");
        // Pads the left column to 26 characters but keeps at least two spaces before the help. "
        // --screenshot FILE.png" has 23 characters and is filled up to 26; a row of 25 would grow
        // to 27 and push its help one column to the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + flag.help + "\n";
    }
    // These codes are returned from several places, `GameApp` among them, and are written out by
    // hand here, so a changed code needs a change in this text too.
    text += "\nEnvironment:\n"
            "  AELORIA_DATA_DIR        keep progress there instead of the per-user data folder\n"
            "                          (--data-dir wins over it)\n"
            "\nExit codes:\n"
            "  0  the game ended normally (also after SIGTERM, SIGINT or SIGHUP, progress saved)\n"
            "  1  the content cannot be used, a trace or screenshot could not be written, or an\n"
            "     export or import was refused\n"
            "  2  a bad command line (a --level past the last level too), a broken --script, or a\n"
            "     --replay that cannot be played back\n"
            "  3  a --script step failed (an object missing, a wait that ran out)\n"
            "  4  the newest progress could not be saved\n";
    return text;
}

} // namespace Torvik::Aeloria
