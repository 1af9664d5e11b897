/*
 * Builds the template of the quest dialog: a framed panel with a scroll view, an empty content
 * object for the rows and a close button. The row is a template of its own, which the dialog
 * component gets together with the row height and the content object; no row is created here. A
 * row's texts start empty, and its component holds the references and art paths needed to fill it
 * in.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/ui/QuestDialog.h"
#include "game/ui/QuestItemUI.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kPanelSize{960.0f, 1360.0f};
constexpr eng::Vec2 kViewSize{860.0f, 1160.0f};
constexpr eng::Vec2 kRowSize{840.0f, 190.0f};
constexpr float kRowGap = 20.0f;

/// One quest row: the goal on the left, the bonus with its icon and the claim button on the right.
eng::TemplatePtr RowTemplate() {
    return eng::MakeTemplate("QuestRow", [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& row = world.CreateObject("QuestRow");
        row.SetLayer(5);
        eng::RectTransform::Place(row.AddComponent<eng::RectTransform>(), {0.5f, 1.0f}, {}, kRowSize);
        QuestItemUI& ui = row.AddComponent<QuestItemUI>();
        UiKit::Image(row, "Back", ArtNames::kPanelRow, {0.5f, 0.5f}, {}, kRowSize);
        // From the row's left edge to the claim button, so that a goal in a longer language still
        // reads on one line.
        eng::UIText& description = UiKit::Text(row, "Description", "", {0.0f, 0.5f}, {290.0f, 34.0f},
                                               {520.0f, 90.0f}, UiKit::TextSize::kBody);
        description.horizontalAlign = eng::HorizontalAlign::Left;
        ui.desTxt = description;
        eng::UIImage& icon =
            UiKit::Image(row, "Icon", ArtNames::kCoin, {0.0f, 0.5f}, {70.0f, -40.0f}, {56.0f, 56.0f});
        icon.preserveAspect = true;
        ui.icon = icon;
        eng::UIText& bonus = UiKit::Text(row, "Bonus", "", {0.0f, 0.5f}, {250.0f, -40.0f}, {300.0f, 64.0f},
                                         UiKit::TextSize::kSmall, UiKit::Palette::Muted());
        bonus.horizontalAlign = eng::HorizontalAlign::Left;
        ui.bonusTxt = bonus;
        eng::UIText& progress = UiKit::Text(row, "Progress", "", {1.0f, 0.5f}, {-390.0f, -40.0f},
                                            {200.0f, 64.0f}, UiKit::TextSize::kSmall);
        // The box spans x 350 to 550 of the 840 px row, so the text ends where the description's
        // box does, 20 px before the claim button's edge at 570.
        progress.horizontalAlign = eng::HorizontalAlign::Right;
        ui.progressTxt = progress;
        ui.activeBtnSp = UiKit::ArtPath(ArtNames::kBtnAccentSmall);
        ui.inactiveBtnSp = UiKit::ArtPath(ArtNames::kBtnDisabledSmall);
        ui.checkMarkSp = UiKit::ArtPath(ArtNames::kCheck);
        ui.coinSp = UiKit::ArtPath(ArtNames::kCoin);
        // It starts with the same disabled art as `inactiveBtnSp`, so an unfilled row doesn't look
        // claimable. Just the click sound is attached here; the claim itself has to be hooked up
        // through `claimBtn`.
        eng::UIButton& claim =
            UiKit::LabelButton(row, "QuestClaim", eng::Tr("Claim"), {1.0f, 0.5f}, {-150.0f, 0.0f},
                               {240.0f, UiKit::kMinTouchTarget}, ArtNames::kBtnDisabledSmall);
        DialogKit::AddClickSound(claim);
        ui.claimBtn = claim;
        return row;
    });
}

} // namespace

eng::TemplatePtr QuestDialogBuilder::Quest(AppContext&) {
    const eng::TemplatePtr row = RowTemplate();
    return eng::MakeTemplate("Quest", [row](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame = DialogKit::Make(world, "Quest", eng::Tr("Quests"), kPanelSize);
        eng::GameObject& panel = frame.panel;
        QuestDialog& dialog = frame.root.AddComponent<QuestDialog>();
        dialog.itemUIPb = row;
        // The step from one row to the next, gap included: 190 + 20 = 210 px. At that step the
        // 1160 px view holds five whole rows, and 110 px of a sixth show that the list goes on.
        dialog.rowHeight = kRowSize.y + kRowGap;

        eng::GameObject& view = UiKit::Rect(panel, "QuestScroll", {0.5f, 0.5f}, {0.0f, -50.0f}, kViewSize);
        // Invisible, but it catches the drags between the rows' buttons.
        view.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
        eng::GameObject& content = UiKit::Rect(view, "QuestRows", {0.5f, 1.0f}, {}, {kViewSize.x, 0.0f});
        eng::RectTransform* contentRect = content.GetComponent<eng::RectTransform>();
        // The content starts with no height, and the pivot at the top makes it grow downward. With
        // a centred pivot, ten rows (2100 px) would reach 1050 px above the view's top edge.
        contentRect->pivot = {0.5f, 1.0f};
        eng::UIScrollView& scroll = view.AddComponent<eng::UIScrollView>();
        scroll.content = contentRect;
        scroll.horizontal = false;
        // Rows belong under the content and not under the view, because the content is what the
        // scroll view moves.
        dialog.gridRoot = content;

        DialogKit::Bind(UiKit::IconButton(panel, "QuestClose", ArtNames::kBtnClose, {1.0f, 1.0f},
                                          {-20.0f, -20.0f}, UiKit::kMinTouchTarget),
                        dialog, &QuestDialog::Close);
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
