#include "game/data/SaveRules.h"

#include "game/SteeringChoice.h"
#include "game/TiltSteering.h"
#include "game/data/DailyRecords.h"
#include "game/data/TextSize.h"

#include "engine/core/CalendarDate.h"
#include "engine/core/Json.h"
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {
namespace {

using Outcome = SaveRules::Outcome;

void NoteRepair(Outcome& outcome, const std::string& what) {
    if (outcome.repaired.empty()) {
        outcome.repaired = what;
    }
    ++outcome.repairedCount;
}

void Refuse(Outcome& outcome, const std::string& what) {
    if (outcome.refused.empty()) {
        outcome.refused = what;
    }
}

/// The name of a record's field, spelled only when a repair needs it (saves run often).
struct FieldName {
    const char* list = nullptr;
    std::size_t index = 0;
    const char* field = nullptr;
    /// `"list[index].field"`, quotes included. Built by appending: it reads as the message's
    /// start, and the optimised build warns falsely about text put in front of a string.
    std::string Quoted() const {
        std::string text = "\"";
        if (list) {
            text.append(list).append("[").append(std::to_string(index)).append("].");
        }
        return text.append(field).append("\"");
    }
};

std::string ShortText(float value) {
    return eng::NumberText::Shortest(value);
}

void AtLeastZero(int& value, const FieldName& name, Outcome& outcome) {
    if (value < 0) {
        NoteRepair(outcome, name.Quoted() + " " + std::to_string(value) + " became 0");
        value = 0;
    }
}

void WithinRange(int& value, int low, int high, const FieldName& name, Outcome& outcome) {
    const int held = std::clamp(value, low, high);
    if (held != value) {
        NoteRepair(outcome, name.Quoted() + " " + std::to_string(value) + " became " + std::to_string(held));
        value = held;
    }
}

/// A text size off the steps (another build's, or edited by hand) takes the nearest step.
void TextSizeStep(int& percent, Outcome& outcome) {
    const int held = TextSize::Snapped(percent);
    if (held != percent) {
        NoteRepair(outcome, "\"textSize\" " + std::to_string(percent) + " became " + std::to_string(held));
        percent = held;
    }
}

/// An id outside the configured entries selects the first entry, which is always playable.
void SelectableId(int& id, int count, const char* name, Outcome& outcome) {
    if (id < 0 || (count > 0 && id >= count)) {
        NoteRepair(outcome, FieldName{nullptr, 0, name}.Quoted() + " " + std::to_string(id) +
                                " is not configured and became 0");
        id = 0;
    }
}

void Volume(float& volume, const char* name, Outcome& outcome) {
    if (std::isnan(volume)) {
        Refuse(outcome, FieldName{nullptr, 0, name}.Quoted() + " is not a number");
        return;
    }
    // Infinity too: a stored 1e39 reads as a float that is too large to hold.
    const float held = std::clamp(volume, 0.0f, 1.0f);
    if (held != volume) {
        NoteRepair(outcome, FieldName{nullptr, 0, name}.Quoted() + " " + ShortText(volume) + " became " +
                                ShortText(held));
        volume = held;
    }
}

void ControlType(MobileControlType type, Outcome& outcome) {
    if (type != MobileControlType::Rotate && type != MobileControlType::Touch) {
        Refuse(outcome, "\"controlType\" should be 0 or 1");
    }
}

/// A style the control type does not offer, or a speed the settings do not offer, steers as the
/// settings' first offer does, so the game always starts steerable.
void Steering(const GameDataState& state, SteerStyle& style, int& speed, Outcome& outcome) {
    if (!SteeringChoice::IsOffered(state.controlType, style)) {
        NoteRepair(outcome, "\"steerStyle\" " + std::to_string(static_cast<int>(style)) +
                                " does not go with \"controlType\" " +
                                std::to_string(static_cast<int>(state.controlType)) + " and became 0");
        style = SteerStyle::Classic;
    }
    if (!SteeringChoice::IsGameSpeed(speed)) {
        NoteRepair(outcome, "\"gameSpeed\" " + std::to_string(speed) + " became 100");
        speed = 100;
    }
}

void Levels(std::vector<LevelData>& levels, Outcome& outcome) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        WithinRange(levels[i].stars, 0, 3, {"levelDatas", i, "stars"}, outcome);
        AtLeastZero(levels[i].bestScore, {"levelDatas", i, "bestScore"}, outcome);
    }
}

void Quests(std::vector<QuestData>& quests, Outcome& outcome) {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        AtLeastZero(quests[i].amount, {"questDatas", i, "amount"}, outcome);
    }
}

/// The tilt settings only ever take values the settings offer, so the nearest one is taken.
void Tilt(float& neutral, float& sensitivity, Outcome& outcome) {
    const float heldNeutral = TiltSteering::ClampNeutral(neutral);
    if (heldNeutral != neutral) {
        NoteRepair(outcome, "\"tiltNeutral\" " + ShortText(neutral) + " became " + ShortText(heldNeutral));
        neutral = heldNeutral;
    }
    const float heldSensitivity = TiltSteering::ClampSensitivity(sensitivity);
    if (heldSensitivity != sensitivity) {
        NoteRepair(outcome,
                   "\"tiltSensitivity\" " + ShortText(sensitivity) + " became " + ShortText(heldSensitivity));
        sensitivity = heldSensitivity;
    }
}

/// A trusted moment that cannot be a moment is forgotten: the wall clock is trusted again.
void TrustedClock(double& seen, double& seenUptime, Outcome& outcome) {
    if (!std::isfinite(seen) || seen < 0.0 || !std::isfinite(seenUptime)) {
        NoteRepair(outcome, "\"clockSeen\" is not a moment and was forgotten");
        seen = 0.0;
        seenUptime = 0.0;
    }
}

/// A day that is no date, or a second record of a day, is dropped (the better of two stays); a
/// document with more days than are ever kept keeps the latest ones.
void DailyBests(std::vector<DailyBest>& records, Outcome& outcome) {
    // Saves run often and almost always find the list as it was kept: then nothing is copied.
    bool inOrder = records.size() <= DailyRecords::kKeptDays;
    for (std::size_t i = 0; i < records.size(); ++i) {
        AtLeastZero(records[i].height, {"dailyBests", i, "height"}, outcome);
        AtLeastZero(records[i].score, {"dailyBests", i, "score"}, outcome);
        inOrder = inOrder && eng::CalendarDate::Parse(records[i].date) &&
                  (i == 0 || records[i - 1].date < records[i].date);
    }
    if (inOrder) {
        return;
    }
    std::vector<DailyBest> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DailyBest& record = records[i];
        if (!eng::CalendarDate::Parse(record.date)) {
            NoteRepair(outcome, FieldName{"dailyBests", i, "date"}.Quoted() + " is no date and was dropped");
            continue;
        }
        const auto same = std::find_if(kept.begin(), kept.end(),
                                       [&record](const DailyBest& k) { return k.date == record.date; });
        if (same == kept.end()) {
            kept.push_back(record);
            continue;
        }
        NoteRepair(outcome, "a second record of " + record.date + " in \"dailyBests\" was merged");
        if (DailyRecords::Beats(record.height, record.score, *same)) {
            *same = record;
        }
    }
    std::sort(kept.begin(), kept.end(),
              [](const DailyBest& a, const DailyBest& b) { return a.date < b.date; });
    if (kept.size() > DailyRecords::kKeptDays) {
        NoteRepair(outcome, "\"dailyBests\" kept its latest " + std::to_string(DailyRecords::kKeptDays) +
                                " days of " + std::to_string(kept.size()));
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(DailyRecords::kKeptDays));
    }
    records = std::move(kept);
}

/// The keys every save of this game holds; a key outside this list that a document lacks loads
/// with its default.
constexpr const char* kSaveKeys[] = {"coin",       "curLevelId",  "curPlayerId",        "musicVol",
                                     "soundVol",   "isUserRated", "isControlConfirmed", "controlType",
                                     "levelDatas", "playerDatas", "questDatas",         "timeActions"};

/// Collects the field names a record lists for the serializer.
struct FieldNames {
    std::vector<const char*> names;
    template <class V> void operator()(const char* name, V&) { names.push_back(name); }
};

template <class Record> std::string CheckRecords(const eng::Json& records, const char* list, bool needsOne) {
    const std::string quoted = std::string("\"") + list + "\"";
    if (!records.is_array()) {
        return quoted + " should be a list";
    }
    if (needsOne && records.empty()) {
        return quoted + " holds no records";
    }
    FieldNames fields;
    Record probe{};
    probe.VisitFields(fields);
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const char* field : fields.names) {
            if (!records[i].is_object() || !records[i].contains(field)) {
                return FieldName{list, i, field}.Quoted() + " is missing";
            }
        }
    }
    return {};
}

} // namespace

eng::Check SaveRules::CheckSaveDocument(std::string_view text) {
    const eng::Result<eng::Json> parsed = eng::ParseJson(text);
    if (!parsed) {
        return eng::Error("it is not valid JSON (" + parsed.Message() + ")");
    }
    const eng::Json& document = *parsed;
    if (!document.is_object()) {
        return eng::Error("it is not a JSON object");
    }
    if (!document.contains(kSaveKeys[0]) && document.contains("GameData")) {
        return eng::Error("it is a preference file (prefs.json), not an exported save; export the progress "
                          "and import that file");
    }
    for (const char* key : kSaveKeys) {
        if (!document.contains(key)) {
            // Built by appending: GCC 12's Release optimiser warns falsely on "…" + std::string(key).
            std::string missing = "\"";
            missing.append(key).append("\" is missing, so it is not a save of this game");
            return eng::Error(missing);
        }
    }
    std::string reason = CheckRecords<LevelData>(document.at("levelDatas"), "levelDatas", true);
    if (reason.empty()) {
        reason = CheckRecords<PlayerData>(document.at("playerDatas"), "playerDatas", true);
    }
    if (reason.empty()) {
        reason = CheckRecords<QuestData>(document.at("questDatas"), "questDatas", false);
    }
    if (reason.empty()) {
        reason = CheckRecords<TimeAction>(document.at("timeActions"), "timeActions", false);
    }
    if (!reason.empty()) {
        return eng::Error(reason);
    }
    return {};
}

SaveRules::Outcome SaveRules::Apply(GameDataState& state, const SaveBounds& bounds) {
    Outcome outcome;
    AtLeastZero(state.coin, {nullptr, 0, "coin"}, outcome);
    SelectableId(state.curLevelId, bounds.levels, "curLevelId", outcome);
    SelectableId(state.curPlayerId, bounds.characters, "curPlayerId", outcome);
    Volume(state.musicVol, "musicVol", outcome);
    Volume(state.soundVol, "soundVol", outcome);
    ControlType(state.controlType, outcome);
    Levels(state.levelDatas, outcome);
    Quests(state.questDatas, outcome);
    Tilt(state.tiltNeutral, state.tiltSensitivity, outcome);
    TrustedClock(state.clockSeen, state.clockSeenUptime, outcome);
    // "hapticsOn", "reducedMotion", "ghostShown" and "highContrastHud" are switches: either value is valid as
    // it stands, and a value that is not true or false never reaches here (the read refuses the type).
    AtLeastZero(state.endlessBestHeight, {nullptr, 0, "endlessBestHeight"}, outcome);
    DailyBests(state.dailyBests, outcome);
    Steering(state, state.steerStyle, state.gameSpeed, outcome);
    AtLeastZero(state.endlessAssistedBestHeight, {nullptr, 0, "endlessAssistedBestHeight"}, outcome);
    TextSizeStep(state.textSize, outcome);
    return outcome;
}

} // namespace Torvik::Aeloria
