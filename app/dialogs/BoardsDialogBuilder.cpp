/*
 * Builds the boards dialog: a selector with two arrows, a status line, a scrolling list, and the
 * player's name with its controls at the bottom. The list is left empty here; the dialog gets a
 * separate row template, the rows' parent and the height of a row, from which the list can be
 * filled. Buttons are bound to BoardsDialog methods, and the texts that change are stored in the
 * component. The row template is made once, outside the dialog's function, and shared by each
 * dialog built from it.
 */
#include "app/AppContext.h"
#include "app/content/ArtNames.h"
#include "app/dialogs/DialogTemplates.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/ui/BoardRowUI.h"
#include "game/ui/BoardsDialog.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kBoardsPanelSize{980.0f, 1640.0f};
constexpr eng::Vec2 kBoardsViewSize{900.0f, 880.0f};
constexpr eng::Vec2 kBoardRowSize{880.0f, UiKit::kMinTouchTarget};
constexpr float kBoardRowGap = 8.0f;
// The arrows and the board's title sit on this line, and the status and the list are placed
// relative to it, so changing it shifts them together.
constexpr float kSelectorY = -230.0f;
constexpr eng::Vec2 kRaceButtonSize{330.0f, UiKit::kMinTouchTarget};
constexpr eng::Vec2 kAssistedButtonSize{360.0f, UiKit::kMinTouchTarget};

/// One line: its text on the left, a figure, and the race button on the right.
eng::TemplatePtr BoardRowTemplate() {
    // Rows are built with empty texts; BoardRowUI holds the label, the figure and the button so
    // that a row can be filled after it is made.
    return eng::MakeTemplate("BoardRow", [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& row = world.CreateObject("BoardRow");
        row.SetLayer(5);
        eng::RectTransform::Place(row.AddComponent<eng::RectTransform>(), {0.5f, 1.0f}, {}, kBoardRowSize);
        BoardRowUI& ui = row.AddComponent<BoardRowUI>();
        // Only a picture: as it is no raycast target, it does not catch the touches that land on
        // the row.
        UiKit::Image(row, "Back", ArtNames::kPanelRow, {0.5f, 0.5f}, {}, kBoardRowSize).raycastTarget = false;
        eng::UIText& label = UiKit::Text(row, "Label", "", {0.0f, 0.5f}, {250.0f, 2.0f}, {460.0f, 100.0f},
                                         UiKit::TextSize::kSmall);
        label.horizontalAlign = eng::HorizontalAlign::Left;
        ui.label = label;
        eng::UIText& detail = UiKit::Text(row, "Detail", "", {1.0f, 0.5f}, {-440.0f, 2.0f}, {150.0f, 100.0f},
                                          UiKit::TextSize::kSmall, UiKit::Palette::Muted());
        detail.horizontalAlign = eng::HorizontalAlign::Right;
        ui.detail = detail;
        // Placed by its centre from the right edge: -165 - 6 = -171, so the 330 wide button ends 6
        // short of the edge.
        eng::UIButton& race = UiKit::LabelButton(row, "BoardRace", eng::Tr("Race this ghost"), {1.0f, 0.5f},
                                                 {-kRaceButtonSize.x * 0.5f - 6.0f, 0.0f}, kRaceButtonSize,
                                                 ArtNames::kBtnAccentSmall);
        // The size is set on the button's child named "Label", which must carry a UIText; if there
        // is no such child, the step is skipped.
        if (eng::Transform* text = race.Owner().GetTransform().FindChild("Label")) {
            text->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kSmall;
        }
        DialogKit::AddClickSound(race);
        ui.raceButton = race;
        // Starts hidden, so a row offers a race only after its button has been activated.
        race.Owner().SetActive(false);
        return row;
    });
}

// Both arrows take their height from kSelectorY; the caller picks the side by anchor, and x is
// counted from that side, hence 130 for the left and -130 for the right.
eng::UIButton& ArrowButton(eng::GameObject& panel, const std::string& name, const std::string& art,
                           eng::Vec2 anchor, float x) {
    return UiKit::IconButton(panel, name, art, anchor, {x, kSelectorY}, UiKit::kMinTouchTarget);
}

} // namespace

eng::TemplatePtr BoardsDialogBuilder::Boards(AppContext& context) {
    // The row template and a copy of the stamp are captured by value, so the function below holds
    // no reference to the context and can run after this call has returned.
    const eng::TemplatePtr row = BoardRowTemplate();
    const std::string content = context.contentStamp;
    return eng::MakeTemplate("Boards", [row, content](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "BoardsDialog", eng::Tr("Boards"), kBoardsPanelSize);
        eng::GameObject& panel = frame.panel;
        BoardsDialog& dialog = frame.root.AddComponent<BoardsDialog>();
        dialog.rowTemplate = row;
        // The step from one row to the next, not the height of the row's picture: it includes the
        // gap of 8.
        dialog.rowHeight = kBoardRowSize.y + kBoardRowGap;
        dialog.version = eng::VersionText();
        dialog.contentStamp = content;

        DialogKit::Bind(ArrowButton(panel, "BoardsPrevious", ArtNames::kBtnArrowLeft, {0.0f, 1.0f}, 130.0f),
                        dialog, &BoardsDialog::PreviousBoard);
        DialogKit::Bind(ArrowButton(panel, "BoardsNext", ArtNames::kBtnArrowRight, {1.0f, 1.0f}, -130.0f),
                        dialog, &BoardsDialog::NextBoard);
        dialog.boardLabel = UiKit::Text(panel, "BoardsTitle", "", {0.5f, 1.0f}, {0.0f, kSelectorY},
                                        {560.0f, 100.0f}, UiKit::TextSize::kLarge);
        // Quiet: being offline is no fault of the player's and stops nothing.
        dialog.statusText = UiKit::Text(panel, "BoardsStatus", "", {0.5f, 1.0f}, {0.0f, kSelectorY - 110.0f},
                                        {860.0f, 60.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Muted());

        // The view is placed by its centre: its top is at -230 - 170 = -400, and half of 880 more
        // gives -840. It ends at -1280, which leaves 360 of the panel's 1640 for the controls at
        // the bottom.
        eng::GameObject& view =
            UiKit::Rect(panel, "BoardsScroll", {0.5f, 1.0f},
                        {0.0f, kSelectorY - 170.0f - kBoardsViewSize.y * 0.5f}, kBoardsViewSize);
        // Alpha 0 keeps this image invisible, so the panel shows through between the rows.
        view.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
        eng::GameObject& rows = UiKit::Rect(view, "BoardsRows", {0.5f, 1.0f}, {}, {kBoardsViewSize.x, 0.0f});
        eng::RectTransform* rowsRect = rows.GetComponent<eng::RectTransform>();
        // The rows' parent starts with no height. With anchor and pivot both at the top, added
        // height extends it downwards and the first row stays in place.
        rowsRect->pivot = {0.5f, 1.0f};
        eng::UIScrollView& scroll = view.AddComponent<eng::UIScrollView>();
        scroll.content = rowsRect;
        scroll.horizontal = false;
        dialog.rowsRoot = rows;

        eng::UIText& name = UiKit::Text(panel, "BoardsName", "", {0.0f, 0.0f}, {320.0f, 130.0f},
                                        {500.0f, 100.0f}, UiKit::TextSize::kBody);
        name.horizontalAlign = eng::HorizontalAlign::Left;
        dialog.nameText = name;
        eng::UIButton& rename =
            UiKit::LabelButton(panel, "BoardsNameButton", eng::Tr("Change name"), {1.0f, 0.0f},
                               {-210.0f, 130.0f}, {360.0f, UiKit::kMinTouchTarget}, ArtNames::kBtnSecondary);
        // The dialog keeps the button's caption so that it can be changed later; the field is not
        // set here if the button has no "Label" child.
        if (eng::Transform* label = rename.Owner().GetTransform().FindChild("Label")) {
            dialog.nameButtonLabel = label->Owner().GetComponent<eng::UIText>();
        }
        DialogKit::Bind(rename, dialog, &BoardsDialog::EditName);

        eng::UIButton& assisted =
            UiKit::LabelButton(panel, "BoardsAssisted", eng::Tr("Assisted: off"), {0.5f, 0.0f},
                               {0.0f, 275.0f}, kAssistedButtonSize, ArtNames::kBtnSecondary);
        // Same lookup as for the name button, with the text made small as well to suit the
        // caption.
        if (eng::Transform* label = assisted.Owner().GetTransform().FindChild("Label")) {
            dialog.assistedLabel = label->Owner().GetComponent<eng::UIText>();
            dialog.assistedLabel->fontSize = UiKit::TextSize::kSmall;
        }
        DialogKit::Bind(assisted, dialog, &BoardsDialog::ToggleAssisted);

        DialogKit::Bind(UiKit::IconButton(panel, "BoardsClose", ArtNames::kBtnClose, {1.0f, 1.0f},
                                          {-20.0f, -20.0f}, UiKit::kMinTouchTarget),
                        dialog, &BoardsDialog::Close);
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
