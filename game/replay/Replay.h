#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"
#include "game/replay/GhostTrack.h"
#include "game/run/RunSeeds.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {

/// One recorded run: what it was started with and every input of every frame from the frame the
/// gameplay scene first ran. Played back into the input service at the same frames, it gives the
/// same run, event for event. Frames are counted from that first gameplay frame.
struct Replay {
    /// The file layout this game writes and reads. Layout 1 kept only the session's seed, which
    /// does not say what a run started from the menu drew: those files are refused. A daily
    /// climb's run adds the optional `daily` and `height` fields.
    static constexpr int kFormat = 2;
    /// The longest text `Parse` reads. A phone's tilt changes every frame, about 20 bytes each, so
    /// this holds over three hours of a tilt-steered run; reading a file this size still takes a
    /// few hundred megabytes for the JSON tree, so the bound stays well below what a phone has.
    static constexpr std::size_t kMaxTextBytes = 16ull * 1024ull * 1024ull;

    struct KeyChange {
        std::uint64_t frame = 0;
        eng::Key key = eng::Key::Left;
        bool down = true;
    };
    struct PointerChange {
        std::uint64_t frame = 0;
        eng::PointerEvent event;
    };
    /// `frames` frames in a row with the same sideways acceleration.
    struct TiltRun {
        std::uint64_t frames = 0;
        float tilt = 0.0f;
        bool hasSensor = false;
    };
    /// `frames` frames in a row with the same assisted-steering nudge, units per second.
    struct NudgeRun {
        std::uint64_t frames = 0;
        float nudge = 0.0f;
    };
    /// A trace event of whoever played the run (the autopilot's taps), written again in playback
    /// so that both traces match line for line.
    struct Note {
        std::uint64_t frame = 0;
        std::string event;
        eng::Json fields;
    };

    std::string version;
    std::string contentStamp;
    /// The session's seed (`--seed`), as the trace's session line gives it.
    std::uint32_t seed = 0;
    /// The seeds the run took when its scene was built; playback starts the run from them.
    RunSeeds runSeeds;
    /// 1-based, as the command line's --level.
    int level = 1;
    int character = 0;
    int controlType = 0;
    /// How the control type steered (`SteerStyle`); 0 in a file without the field.
    int steerStyle = 0;
    /// The game speed (percent) and the assisted steering switch when the run began, as the
    /// control type is: taps during the run may change them, and a playback replays those taps.
    /// 100 and off in a file without the fields.
    int gameSpeed = 100;
    bool assistedSteering = false;
    bool controlConfirmed = false;
    /// The tilt calibration and sensitivity in effect when the run began.
    float tiltNeutral = 0.0f;
    float tiltSensitivity = 1.0f;
    bool autopilot = false;
    float maxSeconds = 0.0f;
    /// The run was the endless climb (a file without the field holds a level's run).
    bool endless = false;
    /// With `endless`: the day ("YYYY-MM-DD") whose daily climb the run played; empty for any other
    /// run (and in a file without the field).
    std::string daily;
    /// The world's frame number when the gameplay scene first ran.
    std::uint64_t startFrame = 0;
    /// Frames recorded, the first gameplay frame included.
    std::uint64_t frames = 0;
    int score = 0;
    /// How high a daily climb's run got, whole units; written with `daily` only.
    int height = 0;
    std::vector<TiltRun> tilt;
    std::vector<KeyChange> keys;
    std::vector<PointerChange> pointers;
    std::vector<Note> notes;
    /// The assisted steering's nudge of each frame, run-length encoded; empty when it never
    /// nudged. Playback feeds it back as input, so it needs no judgement of its own.
    std::vector<NudgeRun> nudges;
    /// The assists the run used ("speed80", "speed60", "steering"), in the order of first use;
    /// empty (and no field in the file) for a run without any.
    std::vector<std::string> assists;
    /// The character's path from the first step the run played; empty in a file without one
    /// (recorded before ghosts were kept, or a run that never played).
    GhostTrack ghost;
    /// Why the file's ghost was left out when it was read ("" when it had none or it read
    /// well): a damaged ghost costs the ghost only, never the replay. Not written.
    std::string ghostFault;

    /// Adds one frame's sideways acceleration, extending the last run when it is the same.
    void AddTilt(float value, bool hasSensor);

    /// Adds one frame's nudge, before `frames` counts that frame (as `AddTilt` is used). The list
    /// stays empty until a frame nudges; that first one brings the still frames before it along.
    void AddNudge(float value);
    /// Whether the run used any assist.
    bool IsAssisted() const { return !assists.empty(); }

    /// The file's text: one JSON document.
    std::string ToText() const;
    /// Reads a replay file's text. Refused, with the reason, for text that is not a
    /// replay of this layout or whose values do not hold together: text longer than `kMaxTextBytes`,
    /// not JSON (nested too deep, a NUL byte, not UTF-8), a field missing, of the wrong type or out
    /// of range. Never throws. The version and content are only read here; `CheckPlayable`
    /// compares them with the running game's.
    [[nodiscard]] static eng::Result<Replay> Parse(std::string_view text);
    /// Passes when this game can play the replay back exactly; otherwise refused with why not.
    [[nodiscard]] eng::Check CheckPlayable(const std::string& gameVersion,
                                           const std::string& gameContent) const;
};

} // namespace Torvik::Aeloria
