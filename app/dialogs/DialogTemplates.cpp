/*
 * Calls each dialog builder once and stores its template at the index given by its DialogType
 * value. The table pairs kinds with builders, so a new dialog needs a row there, and its builder
 * must have the shared signature.
 */
#include "app/dialogs/DialogTemplates.h"

#include "framework/dialogs/DialogType.h"

#include <utility>

namespace Torvik::Aeloria {

std::vector<eng::TemplatePtr> DialogTemplates::Make(AppContext& context) {
    using Veilbox::DialogType;
    using Builder = eng::TemplatePtr (*)(AppContext&);
    // The order of the rows does not matter, since the slot comes from the enumerator's value; if
    // a kind were listed twice, the later row would replace the earlier.
    const std::pair<DialogType, Builder> builders[] = {
        {DialogType::LevelSelection, &LevelDialogBuilder::LevelSelection},
        {DialogType::CharacterShop, &ShopDialogBuilder::CharacterShop},
        {DialogType::Setting, &SettingDialogBuilders::Setting},
        {DialogType::Pause, &SettingDialogBuilders::Pause},
        {DialogType::Gameover, &ResultDialogBuilders::Gameover},
        {DialogType::RateUs, &SmallDialogBuilders::RateUs},
        {DialogType::QuitGame, &SmallDialogBuilders::QuitGame},
        {DialogType::OpenGift, &SmallDialogBuilders::OpenGift},
        {DialogType::Reward, &SmallDialogBuilders::Reward},
        {DialogType::Message, &SmallDialogBuilders::Message},
        {DialogType::OutOfCoin, &SmallDialogBuilders::OutOfCoin},
        {DialogType::Quest, &QuestDialogBuilder::Quest},
        {DialogType::ChoseControl, &SettingDialogBuilders::ChoseControl},
        {DialogType::LevelCompleted, &ResultDialogBuilders::LevelCompleted},
        {DialogType::Boards, &BoardsDialogBuilder::Boards},
        {DialogType::Accessibility, &AccessibilityDialogBuilder::Accessibility},
    };
    std::vector<eng::TemplatePtr> templates;
    for (const auto& [type, build] : builders) {
        const auto index = static_cast<std::size_t>(type);
        // Grows the list just far enough for this kind and leaves skipped slots empty. If the
        // first value were 5, the size would become 6, with slots 0 to 4 empty until their own
        // rows come.
        if (templates.size() <= index) {
            templates.resize(index + 1);
        }
        templates[index] = build(context);
    }
    return templates;
}

} // namespace Torvik::Aeloria
