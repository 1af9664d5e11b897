/*
 * Turns a quest and its saved state into the texts and pictures of one row. `UpdateUI` reads
 * completed and claimed once and derives each piece from that pair, skipping pieces the template
 * lacks.
 */
#include "game/ui/QuestItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/Quest.h"

#include <algorithm>
#include <string>

namespace Torvik::Aeloria {

std::string QuestItemUI::GenerateDes(const Quest& quest) {
    const int count = quest.amountRequired;
    switch (quest.type) {
    case QuestType::LevelUnlock:
        return eng::TrCount("Unlock {n} Level", "Unlock {n} Levels", count);
    case QuestType::CharacterUnlock:
        return eng::TrCount("Unlock {n} Skin", "Unlock {n} Skins", count);
    case QuestType::EnemyKill:
        return eng::TrCount("Kill {n} Enemy", "Kill {n} Enemies", count);
    case QuestType::ScoreReach:
        return eng::TrCount("Reach {n} Score", "Reach {n} Scores", count);
    case QuestType::Stars:
        return eng::TrCount("Get {n} Star", "Get {n} Stars", count);
    }
    // Reached only by a type outside the cases above, which gets an empty description.
    return {};
}

std::string QuestItemUI::ProgressText(int amount, int amountRequired) {
    // Progress past the goal is cut: 7 of 5 reads "5 / 5", and -2 reads "0 / 5". The inner `max`
    // keeps the upper bound from falling below 0, which `std::clamp` does not allow.
    const int shown = std::clamp(amount, 0, std::max(amountRequired, 0));
    return std::to_string(shown) + " / " + std::to_string(amountRequired);
}

void QuestItemUI::UpdateUI(const Quest& quest, int id) {
    const bool completed = quest.IsCompleted(id);
    const bool claimed = quest.IsClaimed(id);
    if (eng::UIText* description = desTxt.Get()) {
        description->text = GenerateDes(quest);
    }
    if (eng::UIText* bonus = bonusTxt.Get()) {
        bonus->text = claimed ? eng::Tr("Claimed") : std::string("+").append(std::to_string(quest.bonus));
    }
    if (eng::UIText* progress = progressTxt.Get()) {
        progress->Owner().SetActive(!completed);
        progress->text = ProgressText(quest.Progress(id), quest.amountRequired);
    }
    if (eng::UIButton* button = claimBtn.Get()) {
        // The button stays tappable before completion too; `QuestDialog::ItemEvent` turns such
        // taps away. Its active picture appears only between completion and claim.
        button->SetInteractable(!claimed);
        if (auto* picture = button->Owner().GetComponent<eng::UIImage>()) {
            picture->SetImage(completed && !claimed ? activeBtnSp : inactiveBtnSp);
        }
    }
    if (eng::UIImage* iconImage = icon.Get()) {
        iconImage->SetImage(completed && claimed ? checkMarkSp : coinSp);
    }
}

} // namespace Torvik::Aeloria
