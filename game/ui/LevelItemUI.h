#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

struct LevelItem;

/// One button of the level grid: the level's number and goal, its lock, its passed mark and its
/// stars, all from the level's save record. Every field may be missing; a missing one is skipped.
class LevelItemUI : public eng::Component {
public:
    /// Shown while the level is locked / unlocked.
    eng::Ref<eng::GameObject> locked;
    eng::Ref<eng::GameObject> unlocked;
    /// The level number (1 for the first level) and its score goal.
    eng::Ref<eng::UIText> levelCountingTxt;
    eng::Ref<eng::UIText> priceTxt;
    /// The star marks, in star order.
    std::vector<eng::Ref<eng::UIImage>> starImgs;
    /// Shown once the level has been completed.
    eng::Ref<eng::UIImage> passedIcon;
    /// The button; its own picture shows the lock state.
    eng::Ref<eng::UIButton> btn;
    /// Pictures (content paths) of an unlocked and a locked button, an earned and a missing star.
    std::string activeBtnSp;
    std::string inactiveBtnSp;
    std::string activeStarSp;
    std::string inactiveStarSp;

    /// Fills the button from the save record of level `levelId`; without a record (or without
    /// save data) it keeps the template's look.
    void UpdateUI(const LevelItem& levelItem, int levelId);

    /// Gives every present mark `inactiveSp`, then the first `stars` of them `activeSp`; more
    /// stars than marks light all of them.
    static void ShowStars(const std::vector<eng::Ref<eng::UIImage>>& marks, int stars,
                          const std::string& activeSp, const std::string& inactiveSp);

private:
    void ShowLock(bool isUnlocked);
};

} // namespace Torvik::Aeloria
