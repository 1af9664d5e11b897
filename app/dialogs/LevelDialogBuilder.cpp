/*
 * Builds the template of the level selection dialog. The lambda passed to `MakeTemplate` creates
 * the frame, the scrolling grid with its bar and the buttons in the world it is given. The level
 * cell is a second template: the dialog component receives it with the grid's measures and root,
 * and no cell is placed here. Cells carry placeholder texts and the art of both states, left for
 * the components to choose from.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/ui/LevelDialog.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/ScrollCue.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kPanelSize{960.0f, 1400.0f};
constexpr eng::Vec2 kMiddle{0.5f, 0.5f};
constexpr eng::Vec2 kCellSize{200.0f, 200.0f};
// Below the ribbon, and down to the panel's foot: four whole rows show and the top of a fifth
// peeks out under them, so the grid plainly goes on. The home and replay buttons of a run sit on
// the foot's edge, below the grid.
constexpr float kGridTop = 130.0f;
// The view is 1400 - 130 - 80 = 1190 px high. Rows repeat every 200 + 80 = 280 px after a padding
// of 30, so the fourth ends at 1070 and the fifth starts at 1150, with 40 px of it in sight.
// Changing a margin, the cell size or the spacing moves that edge.
constexpr float kGridBottom = 80.0f;

/// One level button: the face with the level's number (or the lock), its stars along the foot,
/// the passed mark at the corner and the goal under the face.
eng::TemplatePtr LevelCell() {
    return eng::MakeTemplate("LevelItemUI", [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& cell = world.CreateObject("LevelItemUI");
        cell.SetLayer(5);
        eng::RectTransform::Place(cell.AddComponent<eng::RectTransform>(), kMiddle, {}, kCellSize);
        cell.AddComponent<eng::UIImage>(UiKit::ArtPath(ArtNames::kLevelLocked)).preserveAspect = true;
        LevelItemUI& item = cell.AddComponent<LevelItemUI>();
        item.btn = cell.AddComponent<eng::UIButton>();
        DialogKit::AddClickSound(*item.btn.Get());
        item.activeBtnSp = UiKit::ArtPath(ArtNames::kLevelUnlocked);
        item.inactiveBtnSp = UiKit::ArtPath(ArtNames::kLevelLocked);
        item.activeStarSp = UiKit::ArtPath(ArtNames::kStarActive);
        item.inactiveStarSp = UiKit::ArtPath(ArtNames::kStarInactive);

        eng::GameObject& unlocked = UiKit::Fill(cell, "Unlocked");
        item.levelCountingTxt = UiKit::Text(unlocked, "Number", "1", kMiddle, {0.0f, 16.0f}, {160.0f, 90.0f},
                                            UiKit::TextSize::kTitle, UiKit::Palette::Light());
        item.unlocked = unlocked;
        eng::GameObject& locked = UiKit::Fill(cell, "Locked");
        UiKit::Image(locked, "Lock", ArtNames::kLock, kMiddle, {0.0f, 16.0f}, {80.0f, 96.0f}).raycastTarget =
            false;
        item.locked = locked;
        item.starImgs = DialogKit::StarRow(cell, "Stars", {0.5f, 0.0f}, {0.0f, 34.0f}, 3, 50.0f, 4.0f,
                                           ArtNames::kStarInactive);
        eng::UIImage& passed =
            UiKit::Image(cell, "Passed", ArtNames::kPassed, {1.0f, 1.0f}, {-14.0f, -14.0f}, {64.0f, 64.0f});
        passed.raycastTarget = false;
        item.passedIcon = passed;
        // "Goal 1500": the caption and the number meet at the cell's middle.
        eng::UIText& caption =
            UiKit::Text(cell, "GoalCaption", eng::Tr("Goal"), {0.5f, 0.0f}, {-56.0f, -30.0f}, {104.0f, 50.0f},
                        UiKit::TextSize::kSmall, UiKit::Palette::Muted());
        // The caption's box runs from -108 to -4 and the number's from 4 to 108, so the opposite
        // alignments keep the two together around the middle. Both reach 55 px below the face,
        // into the 80 px between rows, so a much smaller spacing would run them into the next row.
        caption.horizontalAlign = eng::HorizontalAlign::Right;
        eng::UIText& goal = UiKit::Text(cell, "Goal", "0", {0.5f, 0.0f}, {56.0f, -30.0f}, {104.0f, 50.0f},
                                        UiKit::TextSize::kSmall, UiKit::Palette::Ink());
        goal.horizontalAlign = eng::HorizontalAlign::Left;
        item.priceTxt = goal;
        return cell;
    });
}

/// A scroll bar in the panel's right margin, beside the grid: shown only when not every level fits.
void ScrollBar(eng::GameObject& panel, eng::UIScrollView& scroll) {
    // The track is 1400 - 130 - 80 - 40 = 1150 px long, 20 px short of the view at each end, and
    // shares the view's vertical shift to stay level with it.
    eng::GameObject& track =
        UiKit::Rect(panel, "LevelScrollBar", {1.0f, 0.5f}, {-62.0f, (kGridBottom - kGridTop) * 0.5f},
                    {14.0f, kPanelSize.y - kGridTop - kGridBottom - 40.0f});
    eng::UIImage& trackLook = track.AddComponent<eng::UIImage>();
    trackLook.color = eng::Color::FromBytes(140, 126, 160, 70);
    trackLook.raycastTarget = false;
    eng::GameObject& thumb = UiKit::Fill(track, "Thumb");
    eng::UIImage& thumbLook = thumb.AddComponent<eng::UIImage>();
    thumbLook.color = UiKit::Palette::Muted();
    thumbLook.raycastTarget = false;
    // The cue sits on the panel and not on the track, since a component on the track would go
    // inactive along with the bar it has to bring back.
    ScrollCue& cue = panel.AddComponent<ScrollCue>();
    cue.scroll = scroll;
    cue.bar = track;
    cue.thumb = *thumb.GetComponent<eng::RectTransform>();
}

/// The scroll view between the ribbon and the buttons; returns its content, the grid's root.
eng::GameObject& GridView(eng::GameObject& panel) {
    eng::GameObject& view = UiKit::Fill(panel, "LevelScroll");
    eng::RectTransform& viewRect = *view.GetComponent<eng::RectTransform>();
    // The size is relative to the panel: 80 px narrower and 210 px lower. That alone would leave
    // 105 px at each end; moving the centre by (80 - 130) / 2 = -25 makes it 130 above and 80
    // below.
    viewRect.sizeDelta = {-80.0f, -(kGridTop + kGridBottom)};
    viewRect.anchoredPosition = {0.0f, (kGridBottom - kGridTop) * 0.5f};
    view.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    eng::UIScrollView& scroll = view.AddComponent<eng::UIScrollView>();
    scroll.horizontal = false;

    eng::GameObject& grid = UiKit::Rect(view, "LevelGrid", {0.5f, 1.0f}, {}, {880.0f, 0.0f});
    eng::RectTransform& gridRect = *grid.GetComponent<eng::RectTransform>();
    // Stretched across the view and pinned to its top. With these anchors `sizeDelta` adds to the
    // parent's width, so keeping the 880 would make the grid 1760 px wide; hence the zero. The
    // pivot at the top lets the height grow downward, away from the first row.
    gridRect.anchorMin = {0.0f, 1.0f};
    gridRect.anchorMax = {1.0f, 1.0f};
    gridRect.pivot = {0.5f, 1.0f};
    gridRect.sizeDelta = {0.0f, 0.0f};
    scroll.content = gridRect;
    ScrollBar(panel, scroll);
    return grid;
}

} // namespace

eng::TemplatePtr LevelDialogBuilder::LevelSelection(AppContext&) {
    // Made once and captured by value, so the cell template lives as long as the lambda and is
    // shared by the dialogs it builds.
    const eng::TemplatePtr cell = LevelCell();
    return eng::MakeTemplate("LevelDialog", [cell](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "LevelDialog", eng::Tr("Select Level"), kPanelSize);
        LevelDialog& dialog = frame.root.AddComponent<LevelDialog>();
        dialog.itemUIPb = cell;
        // Three cells and two gaps take 3 * 200 + 2 * 70 = 740 px of the view's 880. A fourth
        // column would need 1010 and no longer fit.
        dialog.gridLayout.columns = 3;
        dialog.gridLayout.cellSize = kCellSize;
        dialog.gridLayout.spacing = {70.0f, 80.0f};
        dialog.gridLayout.padding = 30.0f;
        dialog.gridRoot = GridView(frame.panel);

        dialog.closeBtn =
            DialogKit::Bind(UiKit::IconButton(frame.panel, "LevelsClose", ArtNames::kBtnClose, {1.0f, 1.0f},
                                              {-30.0f, -30.0f}, UiKit::kMinTouchTarget),
                            dialog, &LevelDialog::Close)
                .Owner();
        eng::GameObject& bottom =
            UiKit::Rect(frame.panel, "BottomButtons", {0.5f, 0.0f}, {0.0f, 0.0f}, {640.0f, 150.0f});
        DialogKit::Bind(UiKit::IconButton(bottom, "LevelsHome", ArtNames::kBtnHome, kMiddle, {-120.0f, 0.0f}),
                        dialog, &LevelDialog::BackHome);
        DialogKit::Bind(
            UiKit::IconButton(bottom, "LevelsReplay", ArtNames::kBtnReplay, kMiddle, {120.0f, 0.0f}), dialog,
            &LevelDialog::Replay);
        // The row starts hidden with its clicks already bound, so switching `bottomBtns` on is
        // enough to put it to use.
        bottom.SetActive(false);
        dialog.bottomBtns = bottom;
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
