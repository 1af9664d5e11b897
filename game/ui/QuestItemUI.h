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

/// One row of the quest list: what the quest asks, its bonus or "Claimed", an icon and the claim
/// button, whose picture tells whether a claim is possible. Every element is optional.
class QuestItemUI : public eng::Component {
public:
    eng::Ref<eng::UIText> desTxt;
    eng::Ref<eng::UIText> bonusTxt;
    eng::Ref<eng::UIButton> claimBtn;
    eng::Ref<eng::UIImage> icon;
    /// Pictures (paths in the content folder): the claim button when a claim is possible and
    /// otherwise, the icon of a claimed quest and of one not yet claimed.
    std::string activeBtnSp;
    std::string inactiveBtnSp;
    std::string checkMarkSp;
    std::string coinSp;

    /// Shows quest `id`.
    void UpdateUI(const Quest& quest, int id);
    /// What the quest asks for, with its goal filled in ("Kill 10 Enemies"); empty for an
    /// unknown kind.
    static std::string GenerateDes(const Quest& quest);
};

} // namespace Torvik::Aeloria
