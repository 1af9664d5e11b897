/*
 * Builds the accessibility dialog: a row that steps the text size, a switch for the high-contrast
 * HUD, and two buttons that close it. The template's function makes the frame, adds the
 * AccessibilityDialog component to its root and passes that component to the two helpers. They
 * bind their buttons to its methods and store in it the parts it has to reach later, so the
 * component must exist before either helper runs.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/AccessibilityDialog.h"
#include "game/ui/SwitchLook.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kAccessTop{0.5f, 1.0f};
constexpr eng::Vec2 kAccessMiddle{0.5f, 0.5f};
constexpr eng::Vec2 kAccessPanel{920.0f, 1100.0f};
constexpr eng::Vec2 kStepButton{200.0f, 144.0f};
// Measured from the panel's centre line to both sides: a 200 wide button centred at 300 covers 200
// to 400, clear of the 340 wide value, which ends at 170, and inside the panel's half width of
// 460.
constexpr float kStepButtonX = 300.0f;
constexpr float kTextSizeRowY = -380.0f;
constexpr eng::Vec2 kContrastSwitch{640.0f, 170.0f};

/// "Text size", its value between a smaller and a larger button, and a note under them that
/// wraps as it grows, so the size is seen before the dialog is left.
void TextSizeRow(eng::GameObject& panel, AccessibilityDialog& dialog) {
    UiKit::Text(panel, "TextSizeLabel", eng::Tr("Text size"), kAccessTop, {0.0f, -240.0f}, {780.0f, 90.0f},
                UiKit::TextSize::kBody, UiKit::Palette::Muted());
    DialogKit::Bind(UiKit::LabelButton(panel, "TextSmaller", "A-", kAccessTop, {-kStepButtonX, kTextSizeRowY},
                                       kStepButton, ArtNames::kBtnSecondary),
                    dialog, &AccessibilityDialog::SmallerText);
    DialogKit::Bind(UiKit::LabelButton(panel, "TextLarger", "A+", kAccessTop, {kStepButtonX, kTextSizeRowY},
                                       kStepButton, ArtNames::kBtnSecondary),
                    dialog, &AccessibilityDialog::LargerText);
    // 100 percent is just the text to start with; the dialog keeps the element so that the value
    // can be rewritten.
    dialog.textSizeTxt =
        UiKit::Text(panel, "TextSizeValue", AccessibilityDialog::PercentText(100), kAccessTop,
                    {0.0f, kTextSizeRowY}, {340.0f, 110.0f}, UiKit::TextSize::kLarge);
    UiKit::Text(panel, "TextSizeNote", eng::Tr("Every screen shows its texts at this size."), kAccessTop,
                {0.0f, -560.0f}, {780.0f, 150.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Muted());
}

/// The high-contrast HUD: a switch reading its name over its state, as the settings' switches do.
void HighContrastSwitch(eng::GameObject& panel, AccessibilityDialog& dialog) {
    // Starts with the same picture as offSp, matching the off text below, so the switch reads as
    // off until its look is changed.
    eng::UIImage& picture = UiKit::Image(panel, "HighContrastHud", ArtNames::kBtnDisabled, kAccessTop,
                                         {0.0f, -770.0f}, kContrastSwitch);
    DialogKit::Bind(picture.Owner().AddComponent<eng::UIButton>(), dialog,
                    &AccessibilityDialog::ToggleHighContrast);
    SwitchLook& look = picture.Owner().AddComponent<SwitchLook>();
    look.picture = picture;
    // Name and state are children of the picture and so move with it. Each is 640 - 40 = 600 wide,
    // which leaves 20 free on either side.
    look.nameTxt = UiKit::Text(picture.Owner(), "Label", eng::Tr("High-contrast HUD"), kAccessMiddle,
                               {0.0f, 34.0f}, {kContrastSwitch.x - 40.0f, 60.0f}, UiKit::TextSize::kSmall);
    look.stateTxt = UiKit::Text(picture.Owner(), "State", SwitchLook::kOffText, kAccessMiddle, {0.0f, -26.0f},
                                {kContrastSwitch.x - 40.0f, 70.0f}, UiKit::TextSize::kBody);
    look.onSp = UiKit::ArtPath(ArtNames::kBtnPrimary);
    look.offSp = UiKit::ArtPath(ArtNames::kBtnDisabled);
    look.onColor = UiKit::Palette::Light();
    look.offColor = UiKit::Palette::Ink();
    dialog.highContrastSwitch = look;
}

} // namespace

eng::TemplatePtr AccessibilityDialogBuilder::Accessibility(AppContext&) {
    // eng::Tr runs inside the lambda, so the texts are looked up when the dialog is built, not
    // when the template is made.
    return eng::MakeTemplate("AccessibilityDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "AccessibilityDialog", eng::Tr("Accessibility"), kAccessPanel);
        AccessibilityDialog& dialog = frame.root.AddComponent<AccessibilityDialog>();
        TextSizeRow(frame.panel, dialog);
        HighContrastSwitch(frame.panel, dialog);
        DialogKit::Bind(UiKit::IconButton(frame.panel, "AccessibilityClose", ArtNames::kBtnClose,
                                          {1.0f, 1.0f}, {-30.0f, -30.0f}, UiKit::kMinTouchTarget),
                        dialog, &AccessibilityDialog::Close);
        // Ends in the same Close as the corner button; only this one is marked as the main button,
        // through what Bind returns.
        DialogKit::Bind(UiKit::LabelButton(frame.panel, "AccessibilityDone", eng::Tr("Done"), {0.5f, 0.0f},
                                           {0.0f, 150.0f}, {420.0f, 144.0f}, ArtNames::kBtnAccent),
                        dialog, &AccessibilityDialog::Close)
            .isMainButton = true;
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
