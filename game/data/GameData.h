#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "framework/Singleton.h"
#include "game/data/GameDataState.h"
#include "game/data/Pref.h"
#include "game/data/SaveRules.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {

/// The player's whole progress, persisting across scene loads. Other code reads and changes the
/// members directly and then asks for a save; nothing is saved implicitly. Each save stores the
/// whole document under "GameData" (see `Pref`); the store writes it to the disk off the main
/// thread, and is flushed when the application pauses and when this object goes away.
///
/// Record lists are positional: record i belongs to configured entry i.
class GameData : public Singleton<GameData>, public GameDataState {
public:
    /// Raised by the first-launch initialisation, before it saves.
    eng::Event<> OnInit;
    /// Raised by `LoadLocal` after a stored document was read and saved again.
    eng::Event<> OnLocalLoaded;
    /// Raised when a stored document has been read into the members.
    eng::Event<> OnDataLoaded;
    /// The configured level and character counts the selected ids must fit; set with the content.
    SaveBounds bounds;

    // --- Documents -------------------------------------------------------------------------

    /// The document a save stores: one compact JSON object of the persisted members.
    std::string ToDocument() const;
    /// Stores the whole document under "GameData", once every member obeys `SaveRules`: values out
    /// of range are brought into it first; a value that cannot be repaired stops the save (the
    /// stored document stays as it was) and is reported once.
    void SaveData();
    /// The start-up load: `LoadData`, a save (so the document is rewritten in the current shape),
    /// then `OnLocalLoaded`. A stored document that is empty or missing is taken from the store's
    /// previous copy when that holds one. A stored document that loads is loaded whatever the
    /// first-launch flag says (the flag is then cleared); only when no copy holds progress does a
    /// first launch (the flag set) run the first-launch initialisation, and a damaged document
    /// with no good copy left starts over as one. Damaged copies are kept aside.
    void LoadLocal();
    /// Reads the stored document over the members; an empty one changes nothing. Members the
    /// document does not hold keep their values, keys the members do not know are ignored, and
    /// `OnDataLoaded` is raised. Values out of range are brought into range (`SaveRules`). A
    /// document that is not valid JSON, holds a member of the wrong type or a value the rules
    /// refuse, or a number stored in its place, is kept aside in the data folder, and the store's
    /// previous good copy is read instead.
    void LoadData();
    /// Empty, or one line on how the last load recovered from a damaged document.
    const std::string& LoadMessage() const { return m_loadMessage; }
    /// Reads `document` over `state` when it is valid as a whole and obeys `SaveRules` (values out
    /// of range are brought into it, with a warning); otherwise leaves `state` as it was and
    /// returns the reason.
    [[nodiscard]] static eng::Check ReadDocument(const std::string& document, GameDataState& state,
                                                 const SaveBounds& bounds = {});

    // --- Records ---------------------------------------------------------------------------

    /// The stored record itself, or null for an index outside the list. A change made through
    /// it is seen by every reader and stored at the next save; the pointer is valid until the
    /// list next grows, so never keep it.
    LevelData* GetLevelData(int idx) { return GetValue(levelDatas, idx); }
    PlayerData* GetPlayerData(int idx) { return GetValue(playerDatas, idx); }
    QuestData* GetQuestData(int idx) { return GetValue(questDatas, idx); }
    /// Replaces the record at `idx`; past the end (or on an empty list) appends it whatever `idx`
    /// is; a negative `idx` does nothing. Does not save.
    void UpdateLevelData(int idx, const LevelData& value) { UpdateValue(levelDatas, idx, value); }
    void UpdatePlayerData(int idx, const PlayerData& value) { UpdateValue(playerDatas, idx, value); }
    void UpdateQuestData(int idx, const QuestData& value) { UpdateValue(questDatas, idx, value); }

    /// `GetLevelData(curLevelId)`.
    LevelData* CurLvData() { return GetLevelData(curLevelId); }
    /// `GetPlayerData(curPlayerId)`.
    PlayerData* CurPlayerData() { return GetPlayerData(curPlayerId); }
    /// The highest `bestScore` over all level records; 0 when there are none.
    int BestScore() const;

    template <class R> static R* GetValue(std::vector<R>& dataList, int idx) {
        if (idx < 0 || static_cast<std::size_t>(idx) >= dataList.size()) {
            return nullptr;
        }
        return &dataList[static_cast<std::size_t>(idx)];
    }
    template <class R> static void UpdateValue(std::vector<R>& dataList, int idx, const R& value) {
        if (idx < 0) {
            return;
        }
        if (R* stored = GetValue(dataList, idx)) {
            *stored = value;
        } else {
            dataList.push_back(value);
        }
    }
    /// Appends a copy of `value` for each configured entry past the stored ones. An empty list,
    /// and stored records beyond `dataCheckCount`, stay as they are.
    template <class R>
    static void NewDataChecking(std::vector<R>& savedData, int dataCheckCount, const R& value) {
        if (savedData.empty()) {
            return;
        }
        while (static_cast<int>(savedData.size()) < dataCheckCount) {
            savedData.push_back(value);
        }
    }

    /// The boot step of a record owner (roster, levels, quests). On the first launch, or when
    /// `records` is empty although entries are configured (the first level and character must
    /// always be playable), stores `firstLaunchRecord(i)` for each of the `configuredCount`
    /// entries; otherwise appends `addedRecord` for each entry configured since the last save.
    /// Then saves, except on a first launch with nothing configured. `listName` names the list
    /// in the log.
    template <class R, class FirstLaunchRecord>
    void PrepareRecords(std::vector<R>& records, int configuredCount, FirstLaunchRecord firstLaunchRecord,
                        const R& addedRecord, std::string_view listName) {
        const bool firstLaunch = Pref::GetIsFirstTime();
        if (firstLaunch || (records.empty() && configuredCount > 0)) {
            if (configuredCount <= 0) {
                return;
            }
            if (!firstLaunch) {
                // Appended, not added up: GCC 12 takes the sum of a moved string for an overflow.
                std::string message = "The save data holds no ";
                message.append(listName).append(" records; they start afresh as on a first launch");
                eng::Log::Warning(message);
            }
            for (int i = 0; i < configuredCount; ++i) {
                UpdateValue(records, i, firstLaunchRecord(i));
            }
        } else {
            NewDataChecking(records, configuredCount, addedRecord);
        }
        SaveData();
    }

    // --- Timed actions ---------------------------------------------------------------------

    /// The record of action `key` (its key is `key` followed by "_time"), or null.
    TimeAction* GetAction(const std::string& key);
    const TimeAction* GetAction(const std::string& key) const;
    /// Replaces the stored moment of `key`, or appends a record for it. Does not save.
    void UpdateAction(const std::string& key, const std::string& value);
    // A fair clock. Elapsed time is measured against the trusted moment (`TrustedNow`), never the
    // bare wall clock, so that turning the clock back and then forward again pays no extra gift,
    // and a clock that was wrong (ahead) and is put right never makes the player wait longer than
    // one period. The save data keeps the latest trusted moment (`clockSeen`) and the device's
    // monotonic clock then (`clockSeenUptime`). The trusted moment is the latest of the wall
    // clock now and the last trusted moment plus the time the monotonic clock measured since
    // (it runs on while the game is closed or the phone sleeps, until the device restarts). So
    // a clock set back neither stops a wait nor shortens it; a clock set forward still counts
    // (nothing on the device can tell that from a week away), but only once.

    /// Whether at least `time` whole seconds of trusted time have passed since the stored moment
    /// of `action`. Never stored (or not readable as a moment, or a century ahead of the clock):
    /// `availableFirstTime`. Asking changes nothing and saves nothing: the wait starts where the
    /// action is taken (`SetActionTime`).
    bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = true) const;
    /// The stored moment of `action` in local seconds since 1970, or 0 when there is none.
    double GetActionTime(const std::string& action) const;
    /// Trusted seconds from the stored moment of `action` to now (never negative); 0 when there
    /// is none.
    double GetActionDeltaTime(const std::string& action) const;
    /// Stores the trusted current moment for `action` and saves.
    void SetActionTime(const std::string& action);
    /// Stores `time` (local seconds since 1970) for `action` and saves.
    void SetActionTime(const std::string& action, double time);
    /// The trusted current moment, local seconds since 1970 (see above); notes it as seen.
    double TrustedNow();
    /// The trusted current moment, noting nothing.
    double TrustedMoment() const;

    /// A moment as stored: 15 significant digits with a decimal point, whatever the locale.
    static std::string MomentToText(double time);
    /// A stored moment; a decimal comma reads too. Nothing for text that is not a finite number.
    static std::optional<double> ParseMoment(std::string_view text);

protected:
    /// Registers as the persisting instance and empties the four lists; the other members keep
    /// the values configured on the scene object, which a start-over returns to.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    GameDataState& State() { return *this; }
    const GameDataState& State() const { return *this; }
    /// First launch only: the touch control type, `OnInit`, then a save.
    void Init();
    /// The stored document is empty or missing: loads the store's previous copy of it when that
    /// reads; a damaged one is kept aside. Returns whether one was loaded.
    bool LoadPreviousInstead();
    void RecoverFromDamage(const std::string& damagedText, const std::string& reason);
    std::string KeepDamagedText(const std::string& text) const;
    std::optional<double> StoredMoment(const std::string& action) const;
    /// `TrustedMoment`, or `stored` when that lies ahead of it.
    double TrustedNowFor(double stored) const;

    GameDataState m_configured;
    std::string m_loadMessage;
    bool m_startOver = false;
    bool m_refusalReported = false;
    /// The last saved document's text, its room kept for the next save (saves come at every scored
    /// landing).
    std::string m_document;
};

} // namespace Torvik::Aeloria
