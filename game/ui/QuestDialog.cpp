/*
 * Lists the quests as rows and pays out their bonuses. `Show` copies the quests, `UpdateUI` builds
 * a row for each, and a row's claim button passes its index to `ItemEvent`, where it serves as the
 * quest's id in the save data. A claim is recorded, paid and saved before the popup opens, so the
 * payment does not depend on the popup being there.
 */
#include "game/ui/QuestDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/Helper.h"
#include "game/data/GameData.h"
#include "game/data/QuestManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/QuestItemUI.h"

#include <cstdlib>
#include <string>

namespace Torvik::Aeloria {

void QuestDialog::Show() {
    Dialog::Show();
    // Without a manager the quests from an earlier show stay in use.
    if (const QuestManager* manager = QuestManager::Ins()) {
        m_quests = manager->quests;
    }
    UpdateUI();
}

void QuestDialog::UpdateUI() {
    eng::GameObject* root = gridRoot.Get();
    // Checked before the old rows are cleared, so an early return leaves them standing.
    if (m_quests.empty() || !root || !itemUIPb) {
        return;
    }
    Helper::ClearChilds(root);
    const int count = static_cast<int>(m_quests.size());
    if (auto* content = root->GetComponent<eng::RectTransform>()) {
        content->sizeDelta.y = rowHeight * static_cast<float>(count);
    }
    for (int i = 0; i < count; ++i) {
        eng::GameObject& row = GetWorld().Instantiate(*itemUIPb);
        row.SetName("QuestRow" + std::to_string(i));
        Helper::AssignToRoot(*root, row, eng::Vec2::Zero(), eng::Vec2::One());
        if (auto* rect = row.GetComponent<eng::RectTransform>()) {
            rect->anchorMin = {0.5f, 1.0f};
            rect->anchorMax = {0.5f, 1.0f};
            // Anchored to the top centre, each row is placed by its middle: with a height of 200,
            // rows 0, 1 and 2 sit at y -100, -300 and -500.
            rect->anchoredPosition = {0.0f, -rowHeight * (static_cast<float>(i) + 0.5f)};
        }
        QuestItemUI* ui = row.GetComponent<QuestItemUI>();
        if (!ui) {
            continue;
        }
        ui->UpdateUI(m_quests[static_cast<std::size_t>(i)], i);
        if (eng::UIButton* button = ui->claimBtn.Get()) {
            button->Owner().SetName("QuestClaim" + std::to_string(i));
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, i] { ItemEvent(m_quests[static_cast<std::size_t>(i)], i); });
        }
    }
}

void QuestDialog::ItemEvent(const Quest& quest, int id) {
    GameData* data = GameData::Ins();
    QuestData* record = data ? data->GetQuestData(id) : nullptr;
    // Tests the saved state on each tap, so a second tap on a claimed quest pays nothing.
    if (!record || !quest.IsCompleted(id) || quest.IsClaimed(id)) {
        return;
    }
    QuestData claimed = *record;
    claimed.isClaimed = true;
    data->UpdateQuestData(id, claimed);
    // Saturating, so a huge total stops at the int limit instead of overflowing.
    data->coin = eng::SaturatingAdd(data->coin, quest.bonus);
    data->SaveData();

    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        if (Veilbox::Dialog* popup = dialogs->GetDialog(Veilbox::DialogType::Reward)) {
            if (eng::UIText* text = popup->message.Get()) {
                text->text = RewardText(quest.bonus);
            }
            dialogs->Show(popup, Veilbox::ShowType::STACK);
        }
    }
    const QuestManager* manager = QuestManager::Ins();
    MainUI* menu = MainUI::Ins();
    // Asked after the claim is stored; the menu's pulse goes on while another quest still waits.
    if (manager && !manager->HasQuestCompleted() && menu) {
        menu->StopBlinkQuestBtn();
    }
}

std::string QuestDialog::RewardText(int value) {
    return eng::TrCountGrouped("{n} Coin", "{n} Coins", value);
}

} // namespace Torvik::Aeloria
