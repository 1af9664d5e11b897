#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace eng {
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

class SwitchLook;

/// "Accessibility": the text size and the high-contrast HUD. Each change shows at once and is
/// stored at once, so nothing chosen here waits for a save button. Missing pieces are skipped.
class AccessibilityDialog : public Veilbox::Dialog {
public:
    /// Shows the size in effect, "125 %".
    eng::Ref<eng::UIText> textSizeTxt;
    eng::Ref<SwitchLook> highContrastSwitch;

    /// Shows the stored text size and high-contrast setting.
    void Show() override;
    /// Buttons: the text size one step up or down (100 to 150 %), stored.
    void LargerText() { StepTextSize(true); }
    void SmallerText() { StepTextSize(false); }
    /// Button: the HUD's solid plates on or off, stored.
    void ToggleHighContrast();

    /// "125 %" for 125.
    static std::string PercentText(int percent);

private:
    void StepTextSize(bool larger);
    void ShowSettings();
};

} // namespace Torvik::Aeloria
