/*
 * Changes the text size and the high-contrast flag in the shared GameData, writes them out and
 * then redraws the dialog from that same data. Both changes end in ShowSettings, which Show also
 * calls, so the display follows what GameData holds. Without GameData nothing is changed or
 * redrawn.
 */
#include "game/ui/AccessibilityDialog.h"

#include "engine/core/Tr.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/data/TextSize.h"
#include "game/ui/SwitchLook.h"

namespace Torvik::Aeloria {

void AccessibilityDialog::Show() {
    Dialog::Show();
    ShowSettings();
}

void AccessibilityDialog::StepTextSize(bool larger) {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    const int stepped = TextSize::Stepped(data->textSize, larger);
    // A step that yields the size already set skips the save, but the display is still refreshed.
    if (stepped != data->textSize) {
        data->textSize = stepped;
        data->SaveData();
    }
    ShowSettings();
}

void AccessibilityDialog::ToggleHighContrast() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    data->highContrastHud = !data->highContrastHud;
    data->SaveData();
    ShowSettings();
}

void AccessibilityDialog::ShowSettings() {
    const GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    if (eng::UIText* size = textSizeTxt.Get()) {
        size->text = PercentText(TextSize::Percent());
    }
    if (SwitchLook* look = highContrastSwitch.Get()) {
        look->Show(data->highContrastHud);
    }
}

std::string AccessibilityDialog::PercentText(int percent) {
    std::string text = eng::Tr("{n} %");
    if (const std::size_t at = text.find("{n}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(percent));
    }
    return text;
}

} // namespace Torvik::Aeloria
