/*
 * Fills one level button from its save record and picks the pictures for lock and stars. UpdateUI
 * looks the record up by level id and leaves the pictures to ShowLock and ShowStars; the latter is
 * static and works on the marks passed in, so it needs no LevelItemUI object.
 */
#include "game/ui/LevelItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/run/LevelItem.h"

#include <algorithm>

namespace Torvik::Aeloria {

void LevelItemUI::UpdateUI(const LevelItem& levelItem, int levelId) {
    GameData* data = GameData::Ins();
    const LevelData* record = data ? data->GetLevelData(levelId) : nullptr;
    if (!record) {
        return;
    }
    if (eng::UIText* number = levelCountingTxt.Get()) {
        number->text = std::to_string(levelId + 1);
    }
    if (eng::UIText* goal = priceTxt.Get(); goal && levelItem.dataSO) {
        goal->text = std::to_string(levelItem.dataSO->scoreRequired);
    }
    ShowLock(record->isUnlocked);
    if (eng::UIImage* passed = passedIcon.Get()) {
        passed->Owner().SetActive(record->isPassed);
    }
    ShowStars(starImgs, record->stars, activeStarSp, inactiveStarSp);
}

void LevelItemUI::ShowLock(bool isUnlocked) {
    if (eng::GameObject* shown = unlocked.Get()) {
        shown->SetActive(isUnlocked);
    }
    if (eng::GameObject* lock = locked.Get()) {
        lock->SetActive(!isUnlocked);
    }
    eng::UIButton* button = btn.Get();
    if (!button) {
        return;
    }
    // The button's target graphic is preferred; without one, the image on the button's own object
    // takes the picture.
    eng::UIImage* picture =
        button->targetGraphic ? button->targetGraphic.Get() : button->Owner().GetComponent<eng::UIImage>();
    if (picture) {
        picture->SetImage(isUnlocked ? activeBtnSp : inactiveBtnSp);
    }
}

void LevelItemUI::ShowStars(const std::vector<eng::Ref<eng::UIImage>>& marks, int stars,
                            const std::string& activeSp, const std::string& inactiveSp) {
    // Clamped before the cast, since a negative count would turn into a huge unsigned one: with 3
    // marks, -1 lights none and 5 lights all 3.
    const auto lit = static_cast<std::size_t>(std::clamp(stars, 0, static_cast<int>(marks.size())));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (eng::UIImage* mark = marks[i].Get()) {
            mark->SetImage(i < lit ? activeSp : inactiveSp);
        }
    }
}

} // namespace Torvik::Aeloria
