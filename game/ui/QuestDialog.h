#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/dialogs/Dialog.h"
#include "game/data/Quest.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// The quest list: one row per quest with its goal, bonus and claim button. Claiming a completed
/// quest pays its bonus and shows the coin reward popup over the list; the list comes back,
/// rebuilt, when the popup closes.
class QuestDialog : public Veilbox::Dialog {
public:
    /// Parent of the rows, and the template of one row (a `QuestItemUI`).
    eng::Ref<eng::GameObject> gridRoot;
    eng::TemplatePtr itemUIPb;
    /// Height of one row including the gap below it, logical px; rows stack from the top.
    float rowHeight = 200.0f;

    /// Shows the dialog and rebuilds the rows (also when it comes back from under the popup).
    void Show() override;
    /// Rebuilds every row from the quests taken at `Show`; nothing without quests, parent or
    /// row template.
    void UpdateUI();
    /// A row's claim button: pays quest `id` when it is completed and not yet claimed.
    void ItemEvent(const Quest& quest, int id);

    /// `value` with its thousands separated by commas, and " Coins" ("1,500 Coins").
    static std::string RewardText(int value);

private:
    std::vector<Quest> m_quests;
};

} // namespace Torvik::Aeloria
