/*
 * Runs the menu screen: its counters, the quest button's pulse, the level backdrop and the buttons
 * that lead on. `Start` tries the pulse once and then again on each progress report from
 * `QuestManager`, until `OnDestroy` takes the listener off. `m_questBtnBlink` is the one record of
 * a running pulse, shared by the methods that start, stop and test it. Dialogs open through
 * `DialogDB`, while the endless mode loads the gameplay scene directly.
 */
#include "game/ui/MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "framework/CExtension.h"
#include "framework/TweenUltis.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/pooling/PoolersManager.h"
#include "game/data/GameData.h"
#include "game/data/LanguageChoice.h"
#include "game/data/QuestManager.h"
#include "game/run/LevelManager.h"
#include "game/ui/DialogScenes.h"

namespace Torvik::Aeloria {
namespace {

constexpr float kBlinkTime = 0.1f;
constexpr float kBlinkRate = 0.1f;

void OpenWhenNoneActive(Veilbox::DialogType kind) {
    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        dialogs->Show(kind, Veilbox::ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    }
}

} // namespace

void MainUI::Start() {
    ShowQuestBlinkBtn();
    if (QuestManager* quests = QuestManager::Ins()) {
        m_quests = quests;
        // The menu may go before the persisting quest manager does; the token is removed then.
        m_progressToken = quests->onProgressReported.AddListener([this] { ShowQuestBlinkBtn(); });
    }
    PlaceLevelBackdrop();
    // `TakeSettingsReopen` is asked only when a `LanguageChoice` is found; a true answer opens the
    // settings without a tap.
    if (LanguageChoice* languages = LanguageChoice::Find(); languages && languages->TakeSettingsReopen()) {
        OpenWhenNoneActive(Veilbox::DialogType::Setting);
    }
}

void MainUI::OnDestroy() {
    if (QuestManager* quests = m_quests.Get()) {
        quests->onProgressReported.RemoveListener(m_progressToken);
    }
}

// Spawns the current level's `map` at the origin. With no level, no `dataSO` or no pools manager
// the menu simply has no backdrop.
void MainUI::PlaceLevelBackdrop() {
    const LevelManager* levels = LevelManager::Ins();
    const LevelItem* level = levels ? levels->curLevelItem() : nullptr;
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    if (!level || !level->dataSO || !pools) {
        return;
    }
    pools->Spawn(Cistern::PoolerTarget::NONE, level->dataSO->map, eng::Vec2::Zero(), 0.0f, nullptr);
}

void MainUI::UpdateBestScore(int score) {
    CExtension::SetText(bestScoreTxt.Get(), CExtension::Padded(score, 8));
}

void MainUI::UpdateCoin() {
    if (const GameData* data = GameData::Ins()) {
        CExtension::SetText(coinCountingTxt.Get(), CExtension::Padded(data->coin, 3));
    }
}

void MainUI::ShowQuestBlinkBtn() {
    eng::GameObject* button = questBtn.Get();
    const QuestManager* quests = QuestManager::Ins();
    // Every progress report asks again; one pulse at a time is enough.
    if (!button || !quests || !quests->HasQuestCompleted() || IsQuestBtnBlinking()) {
        return;
    }
    m_questBtnBlink = StartRoutine(
        TweenUltis::ScaleBlinkLoop(button->GetTransform(), 1.0f, 1.15f, kBlinkTime, kBlinkRate, false));
}

void MainUI::StopBlinkQuestBtn() {
    if (!IsQuestBtnBlinking()) {
        return;
    }
    // The pulse can be stopped at any size between 1 and 1.15, so the scale is set back by hand.
    if (eng::GameObject* button = questBtn.Get()) {
        button->GetTransform().SetLocalScale({1.0f, 1.0f});
    }
    StopRoutine(m_questBtnBlink);
    // `IsQuestBtnBlinking` reads this id, so it is reset for `ShowQuestBlinkBtn` to be able to
    // start a new pulse.
    m_questBtnBlink = {};
}

void MainUI::OpenLevelDialog() {
    OpenWhenNoneActive(Veilbox::DialogType::LevelSelection);
}

void MainUI::OpenPlayerShop() {
    OpenWhenNoneActive(Veilbox::DialogType::CharacterShop);
}

void MainUI::OpenQuestDialog() {
    OpenWhenNoneActive(Veilbox::DialogType::Quest);
}

void MainUI::PlayEndless() {
    const Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    LevelManager* levels = LevelManager::Ins();
    // Without a `DialogDB` no dialog can be in front, so the climb still starts; without a
    // `LevelManager` there is nowhere to put the choice.
    if (!levels || (dialogs && dialogs->IsShowing())) {
        return;
    }
    levels->endlessChosen = true;
    levels->dailyDate.clear();
    DialogScenes::Load(std::string(ToString(GameScene::Gameplay)));
}

} // namespace Torvik::Aeloria
