/*
 * Turns JSON Lines text into a list of input steps, refusing the whole script at the first fault.
 * Load reads the file and hands it to Parse, which goes line by line through ReadLine; that finds
 * the line's one action in the table from Formats, checks which fields may accompany it and calls
 * that row's reader to fill the step. Readers report faults without a place, and Parse adds the
 * source and line number. Key names are translated in both directions through one array.
 */
#include "engine/platform/InputScript.h"

#include "engine/core/Json.h"
#include "engine/core/TextCheck.h"
#include "engine/render/Screen.h"
#include "engine/system/FileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

namespace eng {

namespace {

using Step = InputScriptStep;
using Action = InputScriptStep::Action;
/// A wait longer than an hour is a typo, not a plan.
constexpr double kMaxSeconds = 3600.0;
/// Beyond two g sideways no phone is being tilted, it is being thrown.
constexpr double kMaxTilt = 2.0;

// The position in this array is the Key value: KeyFromName casts the index and KeyName uses the
// key as an index. "A" stands at 2, so it gives the Key whose value is 2. Reordering either list
// alone would silently swap keys.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Left", "Right", "A", "D", "Back", "Space", "Enter",
};

std::string Shown(const Json& value) {
    return value.dump();
}

// Needs `field` to be present, because at() throws on a missing one; callers come here for the
// action's own field or after contains(). Both limits are allowed, and `out` is written only on
// success, so a default set beforehand survives a fault.
Check ReadNumber(const Json& line, const char* field, double low, double high, double& out) {
    const Json& value = line.at(field);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
        value.get<double>() > high) {
        std::ostringstream reason;
        reason << "'" << field << "' needs a number from " << low << " to " << high << ", not "
               << Shown(value);
        return Error(reason.str());
    }
    out = value.get<double>();
    return {};
}

Check ReadName(const Json& line, const char* field, std::string& out) {
    const Json& value = line.at(field);
    if (!value.is_string() || value.get<std::string>().empty()) {
        return Error(std::string("'") + field + "' needs a non-empty name, not " + Shown(value));
    }
    out = value.get<std::string>();
    return {};
}

Check ReadBool(const Json& line, const char* field, bool& out) {
    const Json& value = line.at(field);
    if (!value.is_boolean()) {
        return Error(std::string("'") + field + "' needs true or false, not " + Shown(value));
    }
    out = value.get<bool>();
    return {};
}

// The fallback goes in first and only a valid "timeout" overwrites it: a tap without one waits up
// to 2 seconds, and 0 is accepted as well.
Check ReadTimeout(const Json& line, double fallback, Step& step) {
    step.seconds = fallback;
    return line.contains("timeout") ? ReadNumber(line, "timeout", 0.0, kMaxSeconds, step.seconds) : Check();
}

Check ReadWait(const Json& line, Step& step) {
    return ReadNumber(line, "wait", 0.0, kMaxSeconds, step.seconds);
}

Check ReadKey(const Json& line, Step& step) {
    const Json& value = line.at("key");
    const std::optional<Key> key =
        value.is_string() ? InputScript::KeyFromName(value.get<std::string>()) : std::nullopt;
    if (!key) {
        std::string names;
        for (const std::string_view name : kKeyNames) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return Error("'key' needs one of " + names + ", not " + Shown(value));
    }
    step.key = *key;
    // Without "down" the key is pressed and let go in one step; {"key": "A", "down": false} only
    // lets it go.
    step.pressAndRelease = !line.contains("down");
    return step.pressAndRelease ? Check() : ReadBool(line, "down", step.down);
}

Check ReadPointer(const Json& line, Step& step) {
    static const std::array<std::pair<std::string_view, PointerEvent::Kind>, 3> kinds = {{
        {"down", PointerEvent::Kind::Down},
        {"move", PointerEvent::Kind::Move},
        {"up", PointerEvent::Kind::Up},
    }};
    const Json& value = line.at("pointer");
    // A value that is not a string matches no entry, so it gets the same refusal as an unknown
    // word.
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&value](const auto& entry) {
        return value.is_string() && value.get<std::string>() == entry.first;
    });
    if (kind == kinds.end()) {
        return Error("'pointer' needs \"down\", \"move\" or \"up\", not " + Shown(value));
    }
    step.pointerKind = kind->second;
    if (!line.contains("x") || !line.contains("y")) {
        return Error("'pointer' needs 'x' and 'y' (logical px from the top-left corner)");
    }
    double x = 0.0;
    double y = 0.0;
    double id = 0.0;
    Check read = ReadNumber(line, "x", 0.0, Screen::kWidth, x);
    if (read) {
        read = ReadNumber(line, "y", 0.0, Screen::kMaxHeight, y);
    }
    if (read && line.contains("id")) {
        // Read as a number first, so 1.0 passes and 1.5 is refused below; the range keeps the id
        // under Input::kMaxPointers.
        read = ReadNumber(line, "id", 0.0, Input::kMaxPointers - 1, id);
        if (read && id != std::floor(id)) {
            read = Error("'id' needs a whole number, not " + Shown(line.at("id")));
        }
    }
    step.position = {static_cast<float>(x), static_cast<float>(y)};
    step.pointerId = static_cast<int>(id);
    return read;
}

Check ReadTap(const Json& line, Step& step) {
    Check read = ReadName(line, "tap", step.name);
    return read ? ReadTimeout(line, Step::kDefaultCoverTimeout, step) : read;
}

Check ReadPress(const Json& line, Step& step) {
    Check read = ReadName(line, "press", step.name);
    return read ? ReadTimeout(line, Step::kDefaultCoverTimeout, step) : read;
}

Check ReadRelease(const Json& line, Step& step) {
    return ReadName(line, "release", step.name);
}

Check ReadTilt(const Json& line, Step& step) {
    double tilt = 0.0;
    Check read = ReadNumber(line, "tilt", -kMaxTilt, kMaxTilt, tilt);
    step.tilt = static_cast<float>(tilt);
    return read;
}

Check ReadWaitFor(const Json& line, Step& step) {
    Check read = ReadName(line, "waitFor", step.name);
    if (read && line.contains("gone")) {
        read = ReadBool(line, "gone", step.gone);
    }
    return read ? ReadTimeout(line, Step::kDefaultWaitForTimeout, step) : read;
}

Check ReadScreenshot(const Json& line, Step& step) {
    Check read = ReadName(line, "screenshot", step.name);
    if (read && !step.name.ends_with(".png")) {
        return Error("'screenshot' needs a file name ending in .png, not " + Shown(line.at("screenshot")));
    }
    return read;
}

Check ReadApp(const Json& line, Step& step) {
    const Json& value = line.at("app");
    if (value != Json("background") && value != Json("foreground")) {
        return Error("'app' needs \"background\" or \"foreground\", not " + Shown(value));
    }
    step.background = value == Json("background");
    return {};
}

Check ReadQuit(const Json& line, Step&) {
    // Only the literal true counts: false, 1 and "true" are all refused.
    return line.at("quit") == Json(true) ? Check() : Error("'quit' is written \"quit\": true");
}

/// One action of the format: the field that names it, the fields that may go with it, its reader.
struct ActionFormat {
    const char* field;
    Action action;
    // Fields ReadLine lets through beside `field`; an optional field not listed here is refused
    // before the reader sees it.
    std::vector<std::string_view> extras;
    std::function<Check(const Json&, Step&)> read;
};

// A new action needs a row here, and its name in the message ReadLine gives when a line has none.
// The table is built once and never changed, so the pointers FindFormat returns stay valid.
const std::vector<ActionFormat>& Formats() {
    static const std::vector<ActionFormat> formats = {
        {"wait", Action::Wait, {}, ReadWait},
        {"key", Action::Key, {"down"}, ReadKey},
        {"pointer", Action::Pointer, {"x", "y", "id"}, ReadPointer},
        {"tap", Action::Tap, {"timeout"}, ReadTap},
        {"press", Action::Press, {"timeout"}, ReadPress},
        {"release", Action::Release, {}, ReadRelease},
        {"tilt", Action::Tilt, {}, ReadTilt},
        {"waitFor", Action::WaitFor, {"gone", "timeout"}, ReadWaitFor},
        {"screenshot", Action::Screenshot, {}, ReadScreenshot},
        {"quit", Action::Quit, {}, ReadQuit},
        {"app", Action::App, {}, ReadApp},
    };
    return formats;
}

const ActionFormat* FindFormat(std::string_view field) {
    for (const ActionFormat& format : Formats()) {
        if (field == format.field) {
            return &format;
        }
    }
    return nullptr;
}

// True if the field goes with some action, not necessarily the one on this line; ReadLine settles
// that in its second pass.
bool IsExtraField(std::string_view field) {
    const auto& formats = Formats();
    return std::any_of(formats.begin(), formats.end(), [field](const ActionFormat& format) {
        return std::find(format.extras.begin(), format.extras.end(), field) != format.extras.end();
    });
}

// Takes two passes over the fields, since an extra may come before the action it belongs to. With
// {"wait": 1, "down": true} the first pass finds "wait" and lets "down" by as an extra of "key";
// the second refuses it because "wait" has no extras. An unknown name is refused in the first
// pass, and so is a second action.
Check ReadLine(const std::string& text, Step& step) {
    const Result<Json> parsed = ParseJson(text);
    if (!parsed) {
        return Error("not JSON (" + parsed.Message() + ")");
    }
    const Json& line = *parsed;
    if (!line.is_object()) {
        return Error("needs one JSON object, such as {\"wait\": 1.5}");
    }
    const ActionFormat* format = nullptr;
    for (const auto& [field, value] : line.items()) {
        if (const ActionFormat* named = FindFormat(field)) {
            if (format) {
                return Error(std::string("one action per line, not both '") + format->field + "' and '" +
                             field + "'");
            }
            format = named;
        } else if (!IsExtraField(field)) {
            return Error("unknown field '" + field + "'");
        }
    }
    if (!format) {
        return Error(
            "no action (wait, key, pointer, tap, press, release, tilt, waitFor, screenshot, quit, app)");
    }
    for (const auto& [field, value] : line.items()) {
        if (field != format->field &&
            std::find(format->extras.begin(), format->extras.end(), field) == format->extras.end()) {
            return Error("field '" + field + "' does not go with '" + format->field + "'");
        }
    }
    step.action = format->action;
    // The reader can rely on its action's field being there, as that field chose the format.
    return format->read(line, step);
}

bool IsSkipped(std::string_view line) {
    // The \r counts as blank so that an empty line in a file with Windows line ends is skipped;
    // blanks before '#' are allowed too.
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

Result<InputScript> InputScript::Parse(std::string_view text, const std::string& source) {
    // Checked as a whole first: a comment line is never parsed, and the offset counts from the start.
    if (const std::string fault = TextCheck::Fault(text); !fault.empty()) {
        return Error(source, "is not a text file: it holds " + fault);
    }
    InputScript script;
    script.m_source = source;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Skipped lines are counted too, so the number matches what an editor shows. Text with no
    // action lines gives a script without steps.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (IsSkipped(line)) {
            continue;
        }
        // A fresh step for each line, so no field carries over from the one before.
        Step step;
        step.line = number;
        if (Check read = ReadLine(line, step); !read) {
            return read.TakeError().Within(source + ":" + std::to_string(number));
        }
        script.m_steps.push_back(std::move(step));
    }
    return script;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
    const Result<std::string> text = FileReader::ReadText(path);
    if (!text) {
        return text.TakeError();
    }
    return Parse(*text, path.string());
}

// InputScriptPlayer asks this before it plays the first step, because the renderer has to be told
// in advance to keep its frames.
bool InputScript::TakesScreenshots() const {
    return std::any_of(m_steps.begin(), m_steps.end(),
                       [](const Step& step) { return step.action == Action::Screenshot; });
}

std::optional<Key> InputScript::KeyFromName(std::string_view name) {
    // The match is exact: "left" does not find "Left".
    const auto found = std::find(kKeyNames.begin(), kKeyNames.end(), name);
    if (found == kKeyNames.end()) {
        return std::nullopt;
    }
    return static_cast<Key>(found - kKeyNames.begin());
}

std::string_view InputScript::KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count and anything above it give an empty name instead of reading past the array.
    return index < kKeyNames.size() ? kKeyNames[index] : "";
}

} // namespace eng
