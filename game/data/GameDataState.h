#pragma once

#include "game/GameEnums.h"
#include "game/data/DailyBest.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/QuestData.h"
#include "game/data/TimeAction.h"

#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Every persisted member of the save data, listed in the order of the stored document.
struct GameDataState {
    int coin = 0;                    ///< coin balance
    int curLevelId = 0;              ///< index of the selected level in the level list
    int curPlayerId = 0;             ///< index of the selected character in the roster
    float musicVol = 1.0f;           ///< music volume factor, 0 silent to 1 full, as last saved
    float soundVol = 1.0f;           ///< sound-effect volume factor, as last saved
    bool isUserRated = false;        ///< the player accepted the rate prompt
    bool isControlConfirmed = false; ///< the player confirmed the control choice
    MobileControlType controlType = MobileControlType::Rotate;
    std::vector<LevelData> levelDatas;   ///< one per configured level, in level order
    std::vector<PlayerData> playerDatas; ///< one per character, in roster order
    std::vector<QuestData> questDatas;   ///< one per configured quest, in quest-list order
    std::vector<TimeAction> timeActions; ///< in order of first use
    // Added after the first release, so an older reader, which ignores unknown keys, still loads
    // the document, and a document without them loads with these defaults.
    float tiltNeutral = 0.0f;     ///< calibrated neutral tilt, standard gravities (right positive)
    float tiltSensitivity = 1.0f; ///< tilt steering's sensitivity, 0.5 to 2 (1: the original feel)
    bool hapticsOn = true;        ///< short vibrations on stomps, deaths and completed levels
    /// The fair clock of the timed actions (`GameData::TrustedNow`): the latest moment trusted,
    /// local seconds since 1970 (0: none yet), and the device's monotonic clock then, seconds.
    double clockSeen = 0.0;
    double clockSeenUptime = 0.0;
    /// No camera shake, flashes or squash and stretch (`ReducedMotion`); drawing only.
    bool reducedMotion = false;
    bool ghostShown = true;    ///< the ghost of the level's best run races along in each run
    int endlessBestHeight = 0; ///< the endless climb's best height, whole units (metres)
    /// The daily climb's best of each recent day, in date order (`DailyRecords` keeps it short).
    std::vector<DailyBest> dailyBests;
    /// The score server's anonymous id of this player and its secret, as the server gave them on
    /// the first run it took ("" before); never logged or traced. The secret proves the id is ours.
    std::string boardPlayer;
    std::string boardSecret;
    /// The name the player chose for the boards ("" for none yet).
    std::string boardName;
    /// How `controlType` steers (`SteerStyle`); a document without it steers as before.
    SteerStyle steerStyle = SteerStyle::Classic;
    /// Fixed steps per second of wall time, in percent of the normal 50 (100, 80 or 60); the
    /// rules step exactly as at 100.
    int gameSpeed = 100;
    /// The autopilot's judgement nudges the steering toward the next landing.
    bool assistedSteering = false;
    /// The endless climb's best height reached with an assist, apart from `endlessBestHeight`.
    int endlessAssistedBestHeight = 0;
    /// The language chosen in the settings: a code of `eng::LanguageCodes`, or "System" to follow
    /// the system's preferred languages (also what an older save, without the field, reads as).
    std::string language = "System";
    /// Texts drawn at this percentage of their laid-out size, 100 to 150 (`TextSize`).
    int textSize = 100;
    /// The HUD's counters, meter and buttons on solid dark plates (`HighContrastHud`).
    bool highContrastHud = false;

    template <class Visitor> void VisitFields(Visitor& v) {
        v("coin", coin);
        v("curLevelId", curLevelId);
        v("curPlayerId", curPlayerId);
        v("musicVol", musicVol);
        v("soundVol", soundVol);
        v("isUserRated", isUserRated);
        v("isControlConfirmed", isControlConfirmed);
        v("controlType", controlType);
        v("levelDatas", levelDatas);
        v("playerDatas", playerDatas);
        v("questDatas", questDatas);
        v("timeActions", timeActions);
        v("tiltNeutral", tiltNeutral);
        v("tiltSensitivity", tiltSensitivity);
        v("hapticsOn", hapticsOn);
        v("clockSeen", clockSeen);
        v("clockSeenUptime", clockSeenUptime);
        v("reducedMotion", reducedMotion);
        v("ghostShown", ghostShown);
        v("endlessBestHeight", endlessBestHeight);
        v("dailyBests", dailyBests);
        v("boardPlayer", boardPlayer);
        v("boardSecret", boardSecret);
        v("boardName", boardName);
        v("steerStyle", steerStyle);
        v("gameSpeed", gameSpeed);
        v("assistedSteering", assistedSteering);
        v("endlessAssistedBestHeight", endlessAssistedBestHeight);
        v("language", language);
        v("textSize", textSize);
        v("highContrastHud", highContrastHud);
    }
};

} // namespace Torvik::Aeloria
