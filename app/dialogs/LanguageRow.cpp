/*
 * Adds one button to a settings panel that shows the language and moves to the next one when
 * pressed, and hands the dialog the text that names the current language.
 */
#include "app/dialogs/LanguageRow.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/SettingBaseDialog.h"

namespace Torvik::Aeloria {

void LanguageRow::Build(eng::GameObject& panel, SettingBaseDialog& dialog, eng::Vec2 position) {
    constexpr eng::Vec2 kMiddle{0.5f, 0.5f};
    eng::UIButton& button = UiKit::LabelButton(panel, "SettingsLanguage", "", {0.5f, 1.0f}, position, kSize,
                                               ArtNames::kBtnSecondary);
    DialogKit::Bind(button, dialog, &SettingBaseDialog::NextLanguage);
    // Laid out as the switches are, the setting's name over its state, so the row reads alike.
    if (eng::Transform* label = button.Owner().GetTransform().FindChild("Label")) {
        // The button's own caption was made empty; it is switched off because two texts of the
        // row's own take its place.
        label->Owner().SetActive(false);
    }
    UiKit::Text(button.Owner(), "LanguageLabel", eng::Tr("Language"), kMiddle, {0.0f, 30.0f},
                {kSize.x - 30.0f, 46.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Light());
    // With the name centred at 30 and 46 high, its box ends at 7; this one, centred at -22 and 56
    // high, starts at 6, so the two do not overlap.
    dialog.languageTxt =
        UiKit::Text(button.Owner(), "LanguageName", eng::Tr("System"), kMiddle, {0.0f, -22.0f},
                    {kSize.x - 30.0f, 56.0f}, UiKit::TextSize::kBody, UiKit::Palette::Light());
}

} // namespace Torvik::Aeloria
