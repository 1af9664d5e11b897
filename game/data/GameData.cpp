#include "game/data/GameData.h"

#include "engine/core/Json.h"
#include "engine/core/NumberText.h"
#include "engine/storage/AtomicFile.h"
#include "engine/trace/Trace.h"
#include "game/Helper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace Torvik::Aeloria {
namespace {

constexpr std::string_view kActionSuffix = "_time";

std::string ActionKey(const std::string& action) {
    return action + std::string(kActionSuffix);
}

/// How far from the device's clock a saved moment may lie and still be taken as one: a clock set
/// back as far as phones go (to 1970) leaves the moments seen before it well inside, and a
/// moment a century away has never been read off a clock (a damaged or hand-edited save, such
/// as "clockSeen": 1e300, at which no second counts any more). Keeping moments near now keeps
/// every difference of them exact to a fraction of a second.
constexpr double kMomentWindowSeconds = 100.0 * 365.25 * 86400.0;

bool IsFarAhead(double moment, double wall) {
    return moment > wall + kMomentWindowSeconds;
}

} // namespace

// --- Life --------------------------------------------------------------------------------------

void GameData::Awake() {
    MakeSingleton(true);
    levelDatas.clear();
    playerDatas.clear();
    questDatas.clear();
    timeActions.clear();
    // Taken after the lists are emptied, so a start-over also drops every record loaded since.
    m_configured = State();
}

void GameData::OnApplicationPause(bool paused) {
    // Saves are handed to the store's writer; a paused app may be killed without warning.
    if (paused && Ins() == this) {
        Pref::Flush();
    }
}

void GameData::OnDestroy() {
    if (Ins() == this) {
        Pref::Flush();
    }
}

// --- Documents ---------------------------------------------------------------------------------

std::string GameData::ToDocument() const {
    return eng::JsonSerializer::ToText(State());
}

void GameData::SaveData() {
    const SaveRules::Outcome outcome = SaveRules::Apply(State(), bounds);
    if (!outcome.refused.empty()) {
        if (!m_refusalReported) {
            m_refusalReported = true;
            eng::Log::Error("The game was not saved: " + outcome.refused +
                            "; the stored progress stays as it was until the value is valid again");
        }
        return;
    }
    m_refusalReported = false;
    if (outcome.repairedCount > 0) {
        eng::Log::Warning("Saving brought " + std::to_string(outcome.repairedCount) +
                          " value(s) into range, first " + outcome.repaired);
    }
    eng::JsonSerializer::ToText(State(), m_document);
    Pref::SetGameData(m_document);
    eng::Trace::Emit("save", [&] { return eng::Json{{"bytes", m_document.size()}}; });
}

void GameData::Init() {
    controlType = MobileControlType::Touch;
    // Comes before the save so that whatever listeners change in the members goes into the first
    // document.
    OnInit.Invoke();
    SaveData();
}

void GameData::LoadLocal() {
    m_startOver = false;
    m_loadMessage.clear();
    // Whatever the first-launch flag says, progress that can be read is loaded: only a store in
    // which no copy holds any may start afresh (the flag is lost with a store that was cut short,
    // and a first launch killed before its end leaves it set beside a saved document).
    const bool documentStored = !Pref::GetGameData().empty() || Pref::GetGameDataNumber();
    if (documentStored) {
        LoadData();
    } else if (!LoadPreviousInstead() && Pref::GetIsFirstTime()) {
        Init();
        return;
    }
    if (m_startOver) {
        // Nothing good is left to load: the whole boot runs as on a first launch.
        State() = m_configured;
        Pref::SetIsFirstTime(true);
        Init();
        return;
    }
    if (Pref::GetIsFirstTime()) {
        // Progress was loaded: the rest of the boot must not give the records a fresh start.
        Pref::SetIsFirstTime(false);
    }
    SaveData();
    OnLocalLoaded.Invoke();
}

bool GameData::LoadPreviousInstead() {
    const std::string previous = Pref::GetPreviousGameData();
    if (previous.empty()) {
        return false;
    }
    if (const eng::Check read = ReadDocument(previous, State(), bounds); !read) {
        const std::string kept = KeepDamagedText(previous);
        m_loadMessage =
            "The saved game is empty and its previous copy could not be read either: " + read.Message() +
            (kept.empty() ? "; that copy could not be kept aside" : "; that copy was kept as " + kept);
        eng::Log::Warning(m_loadMessage);
        return false;
    }
    m_loadMessage = "The saved game is empty; its previous copy was loaded instead";
    eng::Log::Warning(m_loadMessage);
    OnDataLoaded.Invoke();
    return true;
}

void GameData::LoadData() {
    m_loadMessage.clear();
    if (const std::optional<int> number = Pref::GetGameDataNumber()) {
        // Not a document at all; the copy before it may still hold one.
        RecoverFromDamage(std::to_string(*number), "\"GameData\" holds a number, not a document");
        return;
    }
    const std::string text = Pref::GetGameData();
    if (text.empty()) {
        return;
    }
    if (const eng::Check read = ReadDocument(text, State(), bounds); !read) {
        RecoverFromDamage(text, read.Message());
        return;
    }
    OnDataLoaded.Invoke();
}

eng::Check GameData::ReadDocument(const std::string& document, GameDataState& state,
                                  const SaveBounds& bounds) {
    const eng::Result<eng::Json> json = eng::ParseJson(document);
    if (!json) {
        return eng::Error("it is not valid JSON (" + json.Message() + ")");
    }
    GameDataState loaded = state;
    if (eng::Check read = eng::JsonSerializer::FromJson(*json, loaded); !read) {
        return read;
    }
    const SaveRules::Outcome outcome = SaveRules::Apply(loaded, bounds);
    if (!outcome.refused.empty()) {
        return eng::Error(outcome.refused);
    }
    if (outcome.repairedCount > 0) {
        eng::Log::Warning("The saved game held " + std::to_string(outcome.repairedCount) +
                          " value(s) out of range, brought into range; first " + outcome.repaired);
    }
    state = std::move(loaded);
    return {};
}

void GameData::RecoverFromDamage(const std::string& damagedText, const std::string& reason) {
    const std::string kept = KeepDamagedText(damagedText);
    const std::string previous = Pref::GetPreviousGameData();
    const bool recovered =
        !previous.empty() && previous != damagedText && ReadDocument(previous, State(), bounds).Ok();
    m_startOver = !recovered;
    // A previous copy that was tried and failed is damaged too; the next saves would replace it.
    const std::string keptPrevious = !recovered && !previous.empty() && previous != damagedText
                                         ? KeepDamagedText(previous)
                                         : std::string{};
    m_loadMessage = "The saved game could not be read: " + reason + "; " +
                    (recovered ? "the previous good copy was loaded instead"
                               : "no good copy was left, so it starts as on a first launch") +
                    (kept.empty() ? "; the damaged text could not be kept aside"
                                  : "; the damaged text was kept as " + kept) +
                    (keptPrevious.empty() ? "" : "; its damaged previous copy as " + keptPrevious);
    eng::Log::Warning(m_loadMessage);
    if (recovered) {
        OnDataLoaded.Invoke();
    }
}

std::string GameData::KeepDamagedText(const std::string& text) const {
    const auto stamp =
        static_cast<std::int64_t>(eng::World::Current() ? eng::World::Current()->GetClock().UtcSeconds()
                                                        : eng::SystemClock().UtcSeconds());
    const std::filesystem::path folder = Pref::DataFolder();
    std::error_code error;
    std::filesystem::path kept;
    for (int attempt = 0; kept.empty() || std::filesystem::exists(kept, error); ++attempt) {
        std::string name = "GameData.damaged-" + std::to_string(stamp);
        if (attempt > 0) {
            name += '-';
            name += std::to_string(attempt);
        }
        kept = folder / (name + ".json");
    }
    return eng::AtomicFile::Write(kept, text, false) ? kept.string() : std::string{};
}

// --- Records -----------------------------------------------------------------------------------

int GameData::BestScore() const {
    if (levelDatas.empty()) {
        return 0;
    }
    int best = levelDatas.front().bestScore;
    for (const LevelData& level : levelDatas) {
        best = std::max(best, level.bestScore);
    }
    return best;
}

// --- Timed actions -----------------------------------------------------------------------------

TimeAction* GameData::GetAction(const std::string& key) {
    return const_cast<TimeAction*>(std::as_const(*this).GetAction(key));
}

const TimeAction* GameData::GetAction(const std::string& key) const {
    const std::string wanted = ActionKey(key);
    for (const TimeAction& action : timeActions) {
        if (action.key == wanted) {
            return &action;
        }
    }
    return nullptr;
}

void GameData::UpdateAction(const std::string& key, const std::string& value) {
    if (TimeAction* action = GetAction(key)) {
        action->value = value;
        return;
    }
    // Appending may move the whole list in memory, so a pointer obtained from GetAction before
    // this call must not be used afterwards.
    timeActions.emplace_back(ActionKey(key), value);
}

std::optional<double> GameData::StoredMoment(const std::string& action) const {
    const TimeAction* record = GetAction(action);
    std::optional<double> stored = record ? ParseMoment(record->value) : std::nullopt;
    if (!stored) {
        return stored;
    }
    const double wall = Helper::GetCurrentTime();
    if (IsFarAhead(*stored, wall)) {
        // No wait can be counted from there: it reads as never stored, so the next time the
        // action is taken starts the wait afresh, one period at most.
        return std::nullopt;
    }
    if (*stored < wall - kMomentWindowSeconds) {
        // Long ago is long ago: the action is due, and the elapsed time stays a sane number.
        *stored = wall - kMomentWindowSeconds;
    }
    return stored;
}

bool GameData::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) const {
    if (const std::optional<double> stored = StoredMoment(action)) {
        const double elapsed = std::trunc(TrustedNowFor(*stored) - *stored);
        return elapsed >= time;
    }
    return availableFirstTime;
}

double GameData::GetActionTime(const std::string& action) const {
    return StoredMoment(action).value_or(0.0);
}

double GameData::GetActionDeltaTime(const std::string& action) const {
    const double stored = GetActionTime(action);
    return stored == 0.0 ? 0.0 : TrustedNowFor(stored) - stored;
}

void GameData::SetActionTime(const std::string& action) {
    // TrustedNow runs before the save, so the clockSeen it notes is stored in the same document as
    // the action's moment.
    SetActionTime(action, TrustedNow());
}

void GameData::SetActionTime(const std::string& action, double time) {
    UpdateAction(action, MomentToText(time));
    SaveData();
}

double GameData::TrustedNow() {
    const double trusted = TrustedMoment();
    // Kept in memory; the next save stores them with everything else.
    clockSeen = trusted;
    clockSeenUptime = Helper::GetMonotonicTime();
    return trusted;
}

double GameData::TrustedMoment() const {
    const double wall = Helper::GetCurrentTime();
    const double uptime = Helper::GetMonotonicTime();
    // A moment no clock ever showed is not trusted: the wall clock alone counts then.
    const double seen = IsFarAhead(clockSeen, wall) ? 0.0 : clockSeen;
    if (seen <= 0.0) {
        return wall;
    }
    // What the device's own clock measured since the last moment seen counts, whatever the wall
    // clock did meanwhile; after a restart of the device that clock starts lower again, and
    // nothing is credited (nor for a reading below 0, which no such clock gives).
    const bool sameRun = clockSeenUptime >= 0.0 && uptime >= clockSeenUptime;
    const double measured = sameRun ? uptime - clockSeenUptime : 0.0;
    return std::max(wall, seen + measured);
}

double GameData::TrustedNowFor(double stored) const {
    // A moment stored ahead of every clock (one stored before the clock was set back, with no
    // moment seen kept beside it) was seen when it was stored: the wait counts from it, never
    // longer.
    return std::max(TrustedMoment(), stored);
}

std::string GameData::MomentToText(double time) {
    return eng::NumberText::General(time, 15);
}

std::optional<double> GameData::ParseMoment(std::string_view text) {
    // A moment written with the conventions of a locale that uses a decimal comma reads too.
    std::string normalised(text);
    for (char& c : normalised) {
        if (c == ',') {
            c = '.';
        }
    }
    double value = 0.0;
    if (!eng::NumberText::Parse(normalised, value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace Torvik::Aeloria
