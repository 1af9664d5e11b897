/*
 * Connects a menu button to the daily climb. The date is read from the world's clock at start and
 * again at each accepted tap, and ShowToday both writes it to the label and hands it back. Play
 * sets the choice and the date on LevelManager before it asks for the gameplay scene.
 */
#include "game/ui/DailyButton.h"

#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/GameEnums.h"
#include "game/data/DailyRecords.h"
#include "game/data/GameData.h"
#include "game/run/DailyClimb.h"
#include "game/run/LevelManager.h"
#include "game/ui/DialogScenes.h"

namespace Torvik::Aeloria {

void DailyButton::Start() {
    ShowToday();
}

std::string DailyButton::InfoText(const std::string& date, const DailyBest* best) {
    if (!best) {
        return eng::TrWith("{date}  Best -", {{"{date}", date}});
    }
    return eng::TrWith("{date}  Best {height} m",
                       {{"{date}", date}, {"{height}", std::to_string(best->height)}});
}

std::string DailyButton::ShowToday() {
    const std::string today = DailyClimb::Today(GetWorld().GetClock());
    const GameData* data = GameData::Ins();
    if (eng::UIText* info = infoTxt.Get()) {
        info->text = InfoText(today, data ? DailyRecords::Find(data->dailyBests, today) : nullptr);
    }
    return today;
}

void DailyButton::Play() {
    const Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    LevelManager* levels = LevelManager::Ins();
    if (!levels || !levels->endless.dataSO || (dialogs && dialogs->IsShowing())) {
        return;
    }
    levels->endlessChosen = true;
    // The string returned is the one just written to the label, so the date on screen and the
    // run's date come from one clock reading.
    levels->dailyDate = ShowToday();
    DialogScenes::Load(std::string(ToString(GameScene::Gameplay)));
}

} // namespace Torvik::Aeloria
