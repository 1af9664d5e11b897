#pragma once

#include "engine/core/Result.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One line of an input script: what to do and the fields it needs. Only the fields of its
/// `action` mean anything.
struct InputScriptStep {
    enum class Action : std::uint8_t {
        Wait,       ///< run `seconds` of real time
        Key,        ///< a key down (`down`), up, or pressed and released (`pressAndRelease`)
        Pointer,    ///< a raw pointer change at `position`
        Tap,        ///< pointer down then up on the centre of the object `name`
        Press,      ///< pointer down on the object `name`, held
        Release,    ///< lifts the pointer held by `Press` on `name`
        Tilt,       ///< sets the sideways acceleration to `tilt`
        WaitFor,    ///< until an object `name` shows (or is `gone`), at most `seconds`
        Screenshot, ///< writes the last frame drawn to the PNG `name`
        Quit,       ///< asks the application to quit
        App,        ///< the application goes to the background (`background`) or comes back
    };

    /// Seconds a tap or press waits for its object to come out from under whatever covers it.
    static constexpr double kDefaultCoverTimeout = 2.0;
    /// Seconds a `waitFor` waits by default.
    static constexpr double kDefaultWaitForTimeout = 10.0;

    Action action = Action::Wait;
    /// The step's line in the script, from 1.
    int line = 0;
    /// `Wait`: its length; `WaitFor`, `Tap`, `Press`: the timeout. Real seconds.
    double seconds = 0.0;
    /// Object name (`Tap`, `Press`, `Release`, `WaitFor`) or file (`Screenshot`).
    std::string name;
    Key key = Key::Back;
    bool down = true;
    bool pressAndRelease = false;
    /// `WaitFor`: wait until no object of that name shows any more.
    bool gone = false;
    PointerEvent::Kind pointerKind = PointerEvent::Kind::Down;
    /// `Pointer`: logical px, top-left origin, y down (as `PointerEvent`).
    Vec2 position;
    int pointerId = 0;
    /// `Tilt`: units of standard gravity, right positive.
    float tilt = 0.0f;
    /// `App`: true for "background", false for "foreground".
    bool background = false;
};

/// A JSON Lines script of timed inputs that drives a whole run headless (see README.md, "Input
/// scripts"): one object per line, blank lines and lines starting with '#' skipped. Parsing checks
/// everything up front, so a broken script is refused before anything runs.
class InputScript {
public:
    /// Reads `text`, or refuses it with one message naming `source`, the line and the reason
    /// ("flow.jsonl:3: unknown field 'wiat'"). Text with a NUL byte or bytes that are not UTF-8 is
    /// refused as a whole, with the fault's byte offset.
    [[nodiscard]] static Result<InputScript> Parse(std::string_view text, const std::string& source);
    /// Reads the file at `path`; faults as `Parse`, and a file that cannot be read.
    [[nodiscard]] static Result<InputScript> Load(const std::filesystem::path& path);

    const std::vector<InputScriptStep>& Steps() const { return m_steps; }
    /// Where the script came from (a file name, or what the caller called it).
    const std::string& Source() const { return m_source; }
    /// True when some step writes a screenshot (the renderer must keep its frames).
    bool TakesScreenshots() const;

    /// The key names a script may use ("Left", "Back", ...), or null for an unknown name.
    static std::optional<Key> KeyFromName(std::string_view name);
    static std::string_view KeyName(Key key);

private:
    std::vector<InputScriptStep> m_steps;
    std::string m_source;
};

} // namespace eng
