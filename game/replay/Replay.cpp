/*
 * Records a run's input, writes it with the run's settings as one JSON document and reads such a
 * document back. Frame data comes in two shapes: tilt and nudge as runs of equal values whose
 * lengths add up to the frame count, and keys, pointers and notes as entries stamped with their
 * frame, in order. Parse takes the fields through one Reader, whose first fault refuses the whole
 * replay, and reads the ghost last and apart. Values that later checks lean on, such as `frames`
 * and `endless`, must be read before them. CheckPlayable is a separate question, which Parse does
 * not ask.
 */
#include "game/replay/Replay.h"

#include "engine/core/CalendarDate.h"
#include "engine/platform/InputScript.h"
#include "game/SteeringChoice.h"
#include "game/TiltSteering.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Torvik::Aeloria {
namespace {

/// Frames a replay may hold: a day of 1/60 s frames, far beyond any run.
constexpr std::uint64_t kMaxFrames = 24ull * 60ull * 60ull * 60ull;
/// A note's fields, and the characters of its event's name, of a field's name and of a text field:
/// the notes a run writes hold two or three short ones.
constexpr std::size_t kMaxNoteFields = 16;
constexpr std::size_t kMaxNoteText = 256;

// These names are part of the file format. PointerKindFromName searches through this function, so
// a changed name changes writing and reading together, and replays written with the old name are
// refused.
const char* PointerKindName(eng::PointerEvent::Kind kind) {
    switch (kind) {
    case eng::PointerEvent::Kind::Down:
        return "down";
    case eng::PointerEvent::Kind::Move:
        return "move";
    case eng::PointerEvent::Kind::Up:
        return "up";
    }
    // Reached only by a value outside the enum, which is written as a release.
    return "up";
}

std::optional<eng::PointerEvent::Kind> PointerKindFromName(const std::string& name) {
    for (const auto kind :
         {eng::PointerEvent::Kind::Down, eng::PointerEvent::Kind::Move, eng::PointerEvent::Kind::Up}) {
        if (name == PointerKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// Worded to end the sentence "it should be ..." in Field's message. A type newly asked of Field
// needs its own case here, or the message calls it an object.
const char* TypeName(eng::Json::value_t type) {
    switch (type) {
    case eng::Json::value_t::string:
        return "a text";
    case eng::Json::value_t::boolean:
        return "true or false";
    case eng::Json::value_t::number_unsigned:
        return "a whole number, 0 or more";
    case eng::Json::value_t::number_float:
        return "a number";
    case eng::Json::value_t::array:
        return "a list";
    default:
        return "an object";
    }
}

/// Reads the document's fields one by one; the first fault is kept and later reads do nothing.
class Reader {
public:
    // An empty error stands for success, so a reason given to Fail must not be empty.
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& reason) {
        if (Ok()) {
            m_error = reason;
        }
    }

    // Returns a pointer into `object`, good only as long as the document lives, or null after
    // noting a fault. An earlier fault does not stop the lookup, so a pointer that is not null
    // does not mean Ok().
    const eng::Json* Field(const eng::Json& object, const char* name, eng::Json::value_t type) {
        const auto found = object.find(name);
        if (found == object.end()) {
            Fail(std::string("'") + name + "' is missing");
            return nullptr;
        }
        // Asking for number_float accepts whole numbers too, as 5 is a fine value for a fraction.
        // Asking for number_unsigned is strict: -5 and 5.0 are both refused.
        const bool isNumber = found->is_number() && (type == eng::Json::value_t::number_float);
        const bool isWhole = found->is_number_unsigned() && type == eng::Json::value_t::number_unsigned;
        if (!isNumber && !isWhole && found->type() != type) {
            Fail(std::string("'") + name + "' has the wrong type: it should be " + TypeName(type));
            return nullptr;
        }
        return &*found;
    }
    // A fault gives "", the same as an empty text in the document; only Ok() tells them apart.
    std::string Text(const eng::Json& object, const char* name) {
        const eng::Json* value = Field(object, name, eng::Json::value_t::string);
        return value ? value->get<std::string>() : "";
    }
    bool Flag(const eng::Json& object, const char* name) {
        const eng::Json* value = Field(object, name, eng::Json::value_t::boolean);
        return value && value->get<bool>();
    }
    // `most` is itself allowed. The result is 0 after any fault, earlier ones included, so a
    // caller may narrow it to a type that holds `most` without checking first. There is no lower
    // limit: a caller that needs one tests it afterwards, as Parse does for `level` and
    // `startFrame`.
    std::uint64_t Whole(const eng::Json& object, const char* name, std::uint64_t most) {
        const eng::Json* value = Field(object, name, eng::Json::value_t::number_unsigned);
        if (value && value->get<std::uint64_t>() > most) {
            Fail(std::string("'") + name + "' is out of range");
        }
        return value && Ok() ? value->get<std::uint64_t>() : 0;
    }
    // Takes the value and not a field name, because it also serves the numbers inside list
    // entries, where `what` names the number in the message.
    float Number(const eng::Json& value, const char* what) {
        if (!value.is_number()) {
            Fail(std::string(what) + " is not a number");
            return 0.0f;
        }
        const double number = value.get<double>();
        // Both ends are allowed, and the negated form makes a NaN fail too.
        if (!(number >= -1e6 && number <= 1e6)) {
            Fail(std::string(what) + " is out of range");
            return 0.0f;
        }
        return static_cast<float>(number);
    }
    // Reads the frame that starts an entry of a frame-ordered list. `frames` is one past the last
    // frame allowed: with 100, frames 0 to 99 pass. A frame equal to `previous` passes as well,
    // since several things can happen in one frame.
    std::uint64_t FrameOf(const eng::Json& entry, std::uint64_t frames, std::uint64_t previous,
                          const char* list) {
        if (!entry.is_array() || entry.empty() || !entry[0].is_number_unsigned()) {
            Fail(std::string("an entry of '") + list + "' does not start with its frame");
            return 0;
        }
        const std::uint64_t frame = entry[0].get<std::uint64_t>();
        // The frame is returned even when it is out of order, so callers have to look at Ok()
        // before they use it.
        if (frame >= frames || frame < previous) {
            Fail(std::string("an entry of '") + list + "' is out of frame order");
        }
        return frame;
    }

private:
    std::string m_error;
};

// Reads the tilt as runs of frames that share one reading: [3, 0.2, true] and [2, 0, true]
// describe five frames. `replay.frames` must have been read already, as the total is held against
// it.
void ReadTilt(Reader& reader, const eng::Json& list, Replay& replay) {
    std::uint64_t covered = 0;
    for (const eng::Json& entry : list) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_number_unsigned() ||
            entry[0].get<std::uint64_t>() == 0 || !entry[2].is_boolean()) {
            reader.Fail("an entry of 'tilt' is not [frames, acceleration, sensor]");
            return;
        }
        // A bad acceleration is noted and kept as 0 while the loop goes on; Parse then drops the
        // whole replay because of the noted fault.
        const Replay::TiltRun run{entry[0].get<std::uint64_t>(), reader.Number(entry[1], "a tilt"),
                                  entry[2].get<bool>()};
        covered += run.frames;
        replay.tilt.push_back(run);
    }
    // Too few frames would leave the end of the run without a tilt, and too many would mean that
    // the list and the frame count belong to different runs.
    if (reader.Ok() && covered != replay.frames) {
        reader.Fail("'tilt' covers " + std::to_string(covered) + " frames, not " +
                    std::to_string(replay.frames));
    }
}

// Reads key changes in frame order. The check of Ok() also sees faults from the lists read before,
// so after one of those this stops at its first entry.
void ReadKeys(Reader& reader, const eng::Json& list, Replay& replay) {
    std::uint64_t previous = 0;
    for (const eng::Json& entry : list) {
        const std::uint64_t frame = reader.FrameOf(entry, replay.frames, previous, "keys");
        if (!reader.Ok()) {
            return;
        }
        const std::optional<eng::Key> key = entry.size() == 3 && entry[1].is_string()
                                                ? eng::InputScript::KeyFromName(entry[1].get<std::string>())
                                                : std::nullopt;
        // `key` is set only for an entry of three, so `entry[2]` is looked at only where it
        // exists. A key name that KeyFromName does not know ends here too.
        if (!key || !entry[2].is_boolean()) {
            reader.Fail("an entry of 'keys' is not [frame, key name, down]");
            return;
        }
        replay.keys.push_back({frame, *key, entry[2].get<bool>()});
        previous = frame;
    }
}

// Works as ReadKeys does, with five values an entry: frame, kind, pointer id, x and y.
void ReadPointers(Reader& reader, const eng::Json& list, Replay& replay) {
    std::uint64_t previous = 0;
    for (const eng::Json& entry : list) {
        const std::uint64_t frame = reader.FrameOf(entry, replay.frames, previous, "pointers");
        if (!reader.Ok()) {
            return;
        }
        const std::optional<eng::PointerEvent::Kind> kind =
            entry.size() == 5 && entry[1].is_string() ? PointerKindFromName(entry[1].get<std::string>())
                                                      : std::nullopt;
        // The size was tested while finding `kind`, so without a kind the later elements are not
        // touched. The id must be below kMaxPointers, which is checked as 64 bits before it is
        // narrowed to int.
        if (!kind || !entry[2].is_number_unsigned() ||
            entry[2].get<std::uint64_t>() >= eng::Input::kMaxPointers) {
            reader.Fail("an entry of 'pointers' is not [frame, down|move|up, pointer id, x, y]");
            return;
        }
        const eng::Vec2 position{reader.Number(entry[3], "a pointer's x"),
                                 reader.Number(entry[4], "a pointer's y")};
        replay.pointers.push_back({frame, {*kind, entry[2].get<int>(), position}});
        previous = frame;
    }
}

// Spelled out as character ranges, so the answer does not depend on the locale: "jump_2" passes,
// while "Jump", "jump 2" and an empty name do not.
bool IsEventName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNoteText && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// Why a note cannot be one that a run wrote ("" when it can). A note becomes a line of the
/// playback's trace, so it holds what a recorded note holds and no more: an event's name, and a
/// few plain fields that leave the line's own "t", "frame" and "event" alone.
std::string NoteFault(const std::string& event, const eng::Json& fields) {
    if (!IsEventName(event)) {
        // The returned texts carry on from "an entry of 'notes'", which ReadNotes puts in front of
        // them.
        return "does not name an event (a-z, 0-9 and _, at most " + std::to_string(kMaxNoteText) +
               " characters)";
    }
    if (fields.size() > kMaxNoteFields) {
        return "has more than " + std::to_string(kMaxNoteFields) + " fields";
    }
    for (const auto& [key, value] : fields.items()) {
        if (key == "t" || key == "frame" || key == "event" || key.empty() || key.size() > kMaxNoteText) {
            // The name is cut in the message, as it may be refused for its very length.
            return "has a field named '" + key.substr(0, kMaxNoteText) + "', which no note has";
        }
        // Lists, objects and null are refused, so a note's fields are one level deep. The type is
        // tested before `get_ref`, which throws when asked for a string that is not there.
        const bool plain = value.is_number() || value.is_boolean() ||
                           (value.is_string() && value.get_ref<const std::string&>().size() <= kMaxNoteText);
        if (!plain) {
            return "has a field '" + key + "' that is not a number, true or false, or a short text";
        }
    }
    return "";
}

void ReadNotes(Reader& reader, const eng::Json& list, Replay& replay) {
    std::uint64_t previous = 0;
    for (const eng::Json& entry : list) {
        // One frame more than for keys and pointers: in a replay of 100 frames a note may carry
        // frame 100, a key at most 99. The sum cannot overflow, as Parse limits `frames` to
        // kMaxFrames.
        const std::uint64_t frame = reader.FrameOf(entry, replay.frames + 1, previous, "notes");
        if (!reader.Ok()) {
            return;
        }
        if (entry.size() != 3 || !entry[1].is_string() || !entry[2].is_object()) {
            reader.Fail("an entry of 'notes' is not [frame, event, fields]");
            return;
        }
        if (const std::string fault = NoteFault(entry[1].get_ref<const std::string&>(), entry[2]);
            !fault.empty()) {
            // `fault` starts with its verb, so the two parts read as one sentence.
            reader.Fail("an entry of 'notes' " + fault);
            return;
        }
        replay.notes.push_back({frame, entry[1].get<std::string>(), entry[2]});
        previous = frame;
    }
}

/// The optional assist fields: the names a run's assists go by, and the nudges that cover
/// every frame when there are any.
void ReadAssists(Reader& reader, const eng::Json& document, Replay& replay) {
    // ToText leaves out a speed of 100, so a missing field is normal and keeps the default. Whole
    // limits the number to 100 first, and IsGameSpeed then picks out the speeds that exist.
    if (document.contains("gameSpeed")) {
        replay.gameSpeed = static_cast<int>(reader.Whole(document, "gameSpeed", 100));
        if (reader.Ok() && !SteeringChoice::IsGameSpeed(replay.gameSpeed)) {
            reader.Fail("'gameSpeed' is not 100, 80 or 60");
        }
    }
    if (document.contains("assistedSteering")) {
        replay.assistedSteering = reader.Flag(document, "assistedSteering");
    }
    if (const auto found = document.find("assists"); found != document.end()) {
        if (!found->is_array()) {
            reader.Fail("'assists' has the wrong type: it should be a list");
            return;
        }
        for (const eng::Json& name : *found) {
            // The type is tested before the name is read, and the name before AddAssist gets it,
            // so an unknown assist refuses the replay and does not slip into the list.
            if (!name.is_string() || !SteeringChoice::IsAssistName(name.get_ref<const std::string&>())) {
                reader.Fail("an entry of 'assists' is not \"speed80\", \"speed60\" or \"steering\"");
                return;
            }
            SteeringChoice::AddAssist(replay.assists, name.get_ref<const std::string&>());
        }
    }
    // Returning here leaves `nudges` empty, which stands for a run without any nudge and needs no
    // check of its length.
    const auto nudges = document.find("nudge");
    if (nudges == document.end()) {
        return;
    }
    if (!nudges->is_array()) {
        reader.Fail("'nudge' has the wrong type: it should be a list");
        return;
    }
    // Once the list is there it has to account for the whole run, so an empty one passes only in a
    // replay of no frames.
    std::uint64_t covered = 0;
    for (const eng::Json& entry : *nudges) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_unsigned() ||
            entry[0].get<std::uint64_t>() == 0) {
            reader.Fail("an entry of 'nudge' is not [frames, nudge]");
            return;
        }
        replay.nudges.push_back({entry[0].get<std::uint64_t>(), reader.Number(entry[1], "a nudge")});
        covered += replay.nudges.back().frames;
    }
    // AddNudge meets this by putting a run of zeros in front of the first nudge. The frame count
    // must have been read before this call.
    if (reader.Ok() && covered != replay.frames) {
        reader.Fail("'nudge' covers " + std::to_string(covered) + " frames, not " +
                    std::to_string(replay.frames));
    }
}

/// The ghost is optional and read apart from the rest: a fault in it leaves the replay whole,
/// without a ghost, and says why in `ghostFault`.
void ReadGhost(const eng::Json& document, Replay& replay) {
    const auto found = document.find("ghost");
    if (found == document.end()) {
        return;
    }
    const eng::Json& ghost = *found;
    // Each `contains` stands before the `[]` that relies on it: looking up a missing name in a
    // constant JSON object is undefined.
    const bool shaped = ghost.is_object() && ghost.contains("steps") && ghost["steps"].is_number_unsigned() &&
                        ghost.contains("perUnit") && ghost["perUnit"].is_number_unsigned() &&
                        ghost.contains("track") && ghost["track"].is_string();
    if (!shaped) {
        replay.ghostFault = "it is not {steps, perUnit, track}";
        return;
    }
    // The track counts in quanta, so its scale has to match: 250 is 2.5 units at 100 per unit, and
    // would be another place at any other scale.
    if (ghost["perUnit"].get<std::uint64_t>() != GhostTrack::kQuantaPerUnit) {
        replay.ghostFault = "it is kept to another precision than " +
                            std::to_string(GhostTrack::kQuantaPerUnit) + " per unit";
        return;
    }
    // Limited before the cast, so that a huge count cannot wrap to a small one where `size_t` has
    // 32 bits. Decode then refuses it as more than kMaxSteps.
    const std::uint64_t steps = std::min<std::uint64_t>(ghost["steps"].get<std::uint64_t>(), SIZE_MAX);
    eng::Result<GhostTrack> track =
        GhostTrack::Decode(ghost["track"].get_ref<const std::string&>(), static_cast<std::size_t>(steps));
    if (!track) {
        replay.ghostFault = track.Message();
        return;
    }
    // Set only after the whole track was decoded, so a fault above leaves no half-read ghost
    // behind.
    replay.ghost = std::move(*track);
}

/// The optional daily climb fields: a day of the calendar, of an endless run, and its height.
void ReadDaily(Reader& reader, const eng::Json& document, Replay& replay) {
    // Without 'daily' a 'height' in the document is not looked at; with it, 'height' is required.
    if (!document.contains("daily")) {
        return;
    }
    replay.daily = reader.Text(document, "daily");
    replay.height = static_cast<int>(reader.Whole(document, "height", std::numeric_limits<int>::max()));
    // Tested only while all is well, as a failed read leaves an empty date that would prove
    // nothing.
    if (reader.Ok() && !eng::CalendarDate::Parse(replay.daily)) {
        reader.Fail("'daily' must be a date written YYYY-MM-DD, not '" + replay.daily + "'");
    }
    // Depends on `endless` having been read already; Parse keeps that order.
    if (reader.Ok() && !replay.endless) {
        reader.Fail("'daily' needs 'endless': a daily climb is an endless run");
    }
}

} // namespace

// Adds one frame of tilt, lengthening the last run when nothing changed: 0.2, 0.2, 0.3 become {2,
// 0.2} and {1, 0.3}. The comparison is exact on purpose, since merging values that are merely
// close would change what is played back. It does not touch `frames`; the caller has to keep that
// in step, or Parse refuses the result.
void Replay::AddTilt(float value, bool hasSensor) {
    if (!tilt.empty() && tilt.back().tilt == value && tilt.back().hasSensor == hasSensor) {
        ++tilt.back().frames;
        return;
    }
    tilt.push_back({1, value, hasSensor});
}

// Adds one frame of nudge. `frames` must still be the count before this frame: with 30 frames
// recorded, a first nudge of 0.5 gives {30, 0} and {1, 0.5}, 31 in all. Counting the frame first
// would make the list one too long for ReadAssists.
void Replay::AddNudge(float value) {
    // Zeros before the first nudge store nothing, so a run without nudges gets no list. After the
    // first one, zeros are kept as runs like other values.
    if (nudges.empty() && value == 0.0f) {
        return;
    }
    // The first nudge of a run: the frames before it had none.
    if (nudges.empty() && frames > 0) {
        nudges.push_back({frames, 0.0f});
    }
    if (!nudges.empty() && nudges.back().nudge == value) {
        ++nudges.back().frames;
        return;
    }
    nudges.push_back({1, value});
}

std::string Replay::ToText() const {
    // These fields are present in all replays, and Parse requires them. The ones added below
    // depend on the run, and Parse accepts a document without them.
    eng::Json document = {
        {"replay", kFormat},
        {"version", version},
        {"content", contentStamp},
        {"seed", seed},
        {"layoutSeed", runSeeds.layout},
        {"playSeed", runSeeds.play},
        {"level", level},
        {"character", character},
        {"controlType", controlType},
        {"controlConfirmed", controlConfirmed},
        {"tiltNeutral", tiltNeutral},
        {"tiltSensitivity", tiltSensitivity},
        {"autopilot", autopilot},
        {"maxSeconds", maxSeconds},
        {"startFrame", startFrame},
        {"frames", frames},
        {"score", score},
    };
    if (endless) {
        document["endless"] = true;
    }
    // The two go together, as ReadDaily asks for the height once there is a date.
    if (!daily.empty()) {
        document["daily"] = daily;
        document["height"] = height;
    }
    // Written only when they say something, so a run without them keeps the layout it had.
    if (steerStyle != 0) {
        document["steerStyle"] = steerStyle;
    }
    if (gameSpeed != 100) {
        document["gameSpeed"] = gameSpeed;
    }
    if (assistedSteering) {
        document["assistedSteering"] = true;
    }
    if (!assists.empty()) {
        document["assists"] = assists;
    }
    if (!nudges.empty()) {
        eng::Json& nudgeList = document["nudge"] = eng::Json::array();
        for (const NudgeRun& run : nudges) {
            nudgeList.push_back({run.frames, run.nudge});
        }
    }
    // Made an array before anything is added, so that a run without entries writes [] and not
    // null, which Parse would refuse. The same holds for the keys, pointers and notes.
    eng::Json& tiltList = document["tilt"] = eng::Json::array();
    for (const TiltRun& run : tilt) {
        tiltList.push_back({run.frames, run.tilt, run.hasSensor});
    }
    eng::Json& keyList = document["keys"] = eng::Json::array();
    for (const KeyChange& change : keys) {
        keyList.push_back({change.frame, eng::InputScript::KeyName(change.key), change.down});
    }
    eng::Json& pointerList = document["pointers"] = eng::Json::array();
    for (const PointerChange& change : pointers) {
        // The order of these values is the format: ReadPointers finds them by position, as the
        // other readers do with their lists.
        pointerList.push_back({change.frame, PointerKindName(change.event.kind), change.event.pointerId,
                               change.event.position.x, change.event.position.y});
    }
    eng::Json& noteList = document["notes"] = eng::Json::array();
    for (const Note& note : notes) {
        noteList.push_back({note.frame, note.event, note.fields});
    }
    // `steps` is stored beside the track because Decode needs the count to tell a complete track
    // from a cut one, and `perUnit` so that ReadGhost can refuse another scale.
    if (!ghost.Empty()) {
        document["ghost"] = {
            {"steps", ghost.Steps()}, {"perUnit", GhostTrack::kQuantaPerUnit}, {"track", ghost.Encode()}};
    }
    return document.dump() + "\n";
}

eng::Result<Replay> Replay::Parse(std::string_view text) {
    // Checked before parsing, so an oversized text costs no more than this comparison.
    if (text.size() > kMaxTextBytes) {
        return eng::Error("larger than the limit of " + std::to_string(kMaxTextBytes) + " bytes");
    }
    const eng::Result<eng::Json> parsed = eng::ParseJson(text);
    if (!parsed) {
        return eng::Error("not a JSON document (" + parsed.Message() + ")");
    }
    const eng::Json& document = *parsed;
    if (!document.is_object()) {
        return eng::Error("not a JSON object");
    }
    Reader reader;
    // Read first, because the first fault is the one reported: a document of another layout is
    // refused for its layout, not for some field it happens to lack. When 'replay' itself is
    // missing, that fault is already noted and Ok() keeps this branch out.
    if (const std::uint64_t format = reader.Whole(document, "replay", std::numeric_limits<int>::max());
        format != kFormat && reader.Ok()) {
        reader.Fail(format < kFormat ? "recorded by an older version of the game, which did not keep the "
                                       "run's seeds: it cannot be played back exactly"
                                     : "a replay layout this game does not read");
    }
    // From here the fields are read straight through. A failed read gives 0, false or an empty
    // text, and the one test of Ok() near the end decides.
    Replay replay;
    replay.version = reader.Text(document, "version");
    replay.contentStamp = reader.Text(document, "content");
    // The limit is the largest 32-bit number, so the cast loses nothing. The same goes for the two
    // seeds below.
    replay.seed =
        static_cast<std::uint32_t>(reader.Whole(document, "seed", std::numeric_limits<std::uint32_t>::max()));
    replay.runSeeds.layout = static_cast<std::uint32_t>(
        reader.Whole(document, "layoutSeed", std::numeric_limits<std::uint32_t>::max()));
    replay.runSeeds.play = static_cast<std::uint32_t>(
        reader.Whole(document, "playSeed", std::numeric_limits<std::uint32_t>::max()));
    replay.level = static_cast<int>(reader.Whole(document, "level", 10000));
    replay.character = static_cast<int>(reader.Whole(document, "character", 10000));
    replay.controlType = static_cast<int>(reader.Whole(document, "controlType", 1));
    if (document.contains("steerStyle")) {
        // The limit is inclusive, hence one less than the count: the value is then known to be one
        // of the enum's before it is cast to SteerStyle.
        replay.steerStyle =
            static_cast<int>(reader.Whole(document, "steerStyle", EnumCount<SteerStyle>() - 1));
        // A style can be valid alone and still not be offered with this control type, so
        // `controlType` has to be read first.
        if (reader.Ok() && !SteeringChoice::IsOffered(static_cast<MobileControlType>(replay.controlType),
                                                      static_cast<SteerStyle>(replay.steerStyle))) {
            reader.Fail("'steerStyle' does not go with 'controlType'");
        }
    }
    replay.controlConfirmed = reader.Flag(document, "controlConfirmed");
    if (const eng::Json* neutral = reader.Field(document, "tiltNeutral", eng::Json::value_t::number_float)) {
        replay.tiltNeutral = reader.Number(*neutral, "'tiltNeutral'");
    }
    if (const eng::Json* sensitivity =
            reader.Field(document, "tiltSensitivity", eng::Json::value_t::number_float)) {
        replay.tiltSensitivity = reader.Number(*sensitivity, "'tiltSensitivity'");
    }
    // Clamping leaves a value within the limits as it is, so a difference shows that the value lay
    // outside. This keeps the limits in TiltSteering alone.
    if (reader.Ok() && (TiltSteering::ClampNeutral(replay.tiltNeutral) != replay.tiltNeutral ||
                        TiltSteering::ClampSensitivity(replay.tiltSensitivity) != replay.tiltSensitivity)) {
        // The save data never holds such values, so no run can have been played with them.
        reader.Fail("the tilt calibration or sensitivity is out of range");
    }
    replay.autopilot = reader.Flag(document, "autopilot");
    if (document.contains("endless")) {
        replay.endless = reader.Flag(document, "endless");
    }
    // Comes after `endless`, which it checks for a daily climb.
    ReadDaily(reader, document, replay);
    if (const eng::Json* seconds = reader.Field(document, "maxSeconds", eng::Json::value_t::number_float)) {
        replay.maxSeconds = reader.Number(*seconds, "'maxSeconds'");
    }
    replay.startFrame = reader.Whole(document, "startFrame", kMaxFrames);
    // The readers of the lists below measure their entries against this count, so it has to be in
    // place before them.
    replay.frames = reader.Whole(document, "frames", kMaxFrames);
    replay.score = static_cast<int>(reader.Whole(document, "score", std::numeric_limits<int>::max()));
    // Whole has checked the upper limit only; 0 would still have passed.
    if (reader.Ok() && replay.level < 1) {
        reader.Fail("'level' must be 1 or more");
    }
    if (reader.Ok() && replay.startFrame < 2) {
        // The level is chosen a frame before its scene loads, and the menu must run first.
        reader.Fail("'startFrame' must be 2 or more");
    }
    const eng::Json* tilt = reader.Field(document, "tilt", eng::Json::value_t::array);
    const eng::Json* keys = reader.Field(document, "keys", eng::Json::value_t::array);
    const eng::Json* pointers = reader.Field(document, "pointers", eng::Json::value_t::array);
    const eng::Json* notes = reader.Field(document, "notes", eng::Json::value_t::array);
    // Field notes a fault whenever it returns null, so Ok() here also proves that the four
    // pointers can be followed.
    if (reader.Ok()) {
        ReadTilt(reader, *tilt, replay);
        ReadKeys(reader, *keys, replay);
        ReadPointers(reader, *pointers, replay);
        ReadNotes(reader, *notes, replay);
        ReadAssists(reader, document, replay);
    }
    // No partly read replay gets out: the caller receives either the error or a replay that passed
    // all the checks above.
    if (!reader.Ok()) {
        return eng::Error(reader.Error());
    }
    // Runs after the test of the Reader and does not use it, so nothing wrong with the ghost can
    // refuse the replay.
    ReadGhost(document, replay);
    return replay;
}

// Both texts must match exactly, with no notion of a compatible version. The version is compared
// first, so when both differ the message names the version.
eng::Check Replay::CheckPlayable(const std::string& gameVersion, const std::string& gameContent) const {
    if (version != gameVersion) {
        return eng::Error("the replay was recorded by version " + version + " of the game, this is " +
                          gameVersion);
    }
    if (contentStamp != gameContent) {
        return eng::Error("the replay was recorded with other content (stamp " + contentStamp +
                          ", this game's is " + gameContent + ")");
    }
    return {};
}

} // namespace Torvik::Aeloria
