#pragma once

#include "engine/core/Template.h"

#include <vector>

namespace Torvik::Aeloria {

struct AppContext;

/// Makes the template of every dialog kind, indexed by `Veilbox::DialogType` value (empty slots
/// where a kind has no dialog). Each group of dialogs has its own builder file.
class DialogTemplates {
public:
    static std::vector<eng::TemplatePtr> Make(AppContext& context);
};

/// The builders, one per group of dialogs; each returns one template per kind it knows, or null.
struct ResultDialogBuilders {
    static eng::TemplatePtr Gameover(AppContext& context);
    static eng::TemplatePtr LevelCompleted(AppContext& context);
};
struct LevelDialogBuilder {
    static eng::TemplatePtr LevelSelection(AppContext& context);
};
struct SettingDialogBuilders {
    static eng::TemplatePtr Setting(AppContext& context);
    static eng::TemplatePtr Pause(AppContext& context);
    static eng::TemplatePtr ChoseControl(AppContext& context);
};
struct AccessibilityDialogBuilder {
    static eng::TemplatePtr Accessibility(AppContext& context);
};
struct ShopDialogBuilder {
    static eng::TemplatePtr CharacterShop(AppContext& context);
};
struct QuestDialogBuilder {
    static eng::TemplatePtr Quest(AppContext& context);
};
struct BoardsDialogBuilder {
    static eng::TemplatePtr Boards(AppContext& context);
};
struct SmallDialogBuilders {
    static eng::TemplatePtr RateUs(AppContext& context);
    static eng::TemplatePtr QuitGame(AppContext& context);
    static eng::TemplatePtr OpenGift(AppContext& context);
    static eng::TemplatePtr Reward(AppContext& context);
    static eng::TemplatePtr Message(AppContext& context);
    static eng::TemplatePtr OutOfCoin(AppContext& context);
};

} // namespace Torvik::Aeloria
