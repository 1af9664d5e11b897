/*
 * Fills one row of the quest list from a quest and its id. Completion and claim state are read
 * once at the top, and together they choose the bonus text, the button and both pictures, while
 * two static helpers write the wording and the progress. An element that is not set is skipped and
 * the others still fill.
 */
#include "game/ui/QuestItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/Quest.h"

#include <algorithm>
#include <string>

namespace Torvik::Aeloria {

std::string QuestItemUI::GenerateDes(const Quest& quest) {
    const std::string amount = std::to_string(quest.amountRequired);
    switch (quest.type) {
    case QuestType::LevelUnlock:
        return "Unlock " + amount + " Levels";
    case QuestType::CharacterUnlock:
        return "Unlock " + amount + " Skins";
    case QuestType::EnemyKill:
        return "Kill " + amount + " Enemies";
    case QuestType::ScoreReach:
        return "Reach " + amount + " Scores";
    case QuestType::Stars:
        return "Get " + amount + " Stars";
    }
    // Only a type without a case above gets here, so a new quest type needs its own case or its
    // row has no wording.
    return {};
}

std::string QuestItemUI::ProgressText(int amount, int amountRequired) {
    // The inner max keeps the upper bound from falling below 0, where std::clamp would be
    // undefined. A progress of 7 toward 5 reads "5 / 5".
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
        bonus->text = claimed ? std::string("Claimed") : std::string("+").append(std::to_string(quest.bonus));
    }
    if (eng::UIText* progress = progressTxt.Get()) {
        progress->Owner().SetActive(!completed);
        progress->text = ProgressText(quest.Progress(id), quest.amountRequired);
    }
    if (eng::UIButton* button = claimBtn.Get()) {
        // An unfinished quest keeps its button pressable and only shows the inactive picture, so
        // the click handler has to check completion itself.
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
