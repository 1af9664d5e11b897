#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIButton;
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

struct Quest;

/// One row of the quest list: what the quest asks, its bonus or "Claimed", how far an unfinished
/// quest has come ("3 / 5"), an icon and the claim button, whose picture tells whether a claim is
/// possible. Every element is optional.
class QuestItemUI : public eng::Component {
public:
    eng::Ref<eng::UIText> desTxt;
    eng::Ref<eng::UIText> bonusTxt;
    eng::Ref<eng::UIButton> claimBtn;
    eng::Ref<eng::UIImage> icon;
    /// The progress of an unfinished quest; hidden once the quest is completed.
    eng::Ref<eng::UIText> progressTxt;
    /// Pictures (paths in the content folder): the claim button when a claim is possible and
    /// otherwise, the icon of a claimed quest and of one not yet claimed.
    std::string activeBtnSp;
    std::string inactiveBtnSp;
    std::string checkMarkSp;
    std::string coinSp;

    /// Shows quest `id`.
    void UpdateUI(const Quest& quest, int id);
    /// What the quest asks for, with its goal filled in ("Kill 10 Enemies", "Kill 1 Enemy"); empty for an
    /// unknown kind.
    static std::string GenerateDes(const Quest& quest);
    /// "3 / 5": the progress toward the goal, never written past the goal or below 0.
    static std::string ProgressText(int amount, int amountRequired);
};

} // namespace Torvik::Aeloria
