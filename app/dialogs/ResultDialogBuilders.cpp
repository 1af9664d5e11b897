/*
 * Builds the templates of the two dialogs that end a run, game over and level completed. Both use
 * the same panel size, score block and row of exit buttons, so a change to those helpers shows in
 * both. Each template creates its frame, puts the dialog component and a `StarFill` on the root,
 * and hands them the texts, images and art paths they work on. Scores are placeholders here, and
 * the stars start with the inactive art.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/GameoverDialog.h"
#include "game/ui/LevelCompletedDialog.h"
#include "game/ui/StarFill.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kPanelSize{920.0f, 1240.0f};
constexpr eng::Vec2 kMiddle{0.5f, 0.5f};
constexpr eng::Vec2 kBottom{0.5f, 0.0f};

/// The label, the big score and the best score, from `top` px under the panel's centre down.
ResultDialogs::ScoreTexts ScoreBlock(eng::GameObject& panel, float top) {
    ResultDialogs::ScoreTexts texts;
    texts.curScoreLabelTxt = UiKit::Text(panel, "ScoreLabel", eng::Tr("Your Score"), kMiddle, {0.0f, top},
                                         {760.0f, 80.0f}, UiKit::TextSize::kLarge, UiKit::Palette::Muted());
    texts.currentScoreTxt =
        UiKit::Text(panel, "Score", "00000", kMiddle, {0.0f, top - 110.0f}, {760.0f, 130.0f},
                    UiKit::TextSize::kTitle * 1.4f, UiKit::Palette::Ink());
    // The number goes in through a placeholder in the translated sentence, so a language can put
    // it where its grammar wants it.
    texts.bestScoreTxt =
        UiKit::Text(panel, "BestScore", eng::TrWith("Best Score :{score}", {{"{score}", "00000"}}), kMiddle,
                    {0.0f, top - 230.0f}, {760.0f, 70.0f}, UiKit::TextSize::kBody, UiKit::Palette::Ink());
    // The lowest of the block's lines. With `top` at 120 its box ends 220 px under the centre,
    // level with the upper edge of the next-level button (-218), so moving the block down means
    // moving that button too.
    texts.assistedTxt = UiKit::Text(panel, "Assisted", eng::Tr("Assisted"), kMiddle, {0.0f, top - 310.0f},
                                    {760.0f, 60.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Muted());
    // Hidden by default, so a dialog has to switch the line on for a run that it applies to.
    texts.assistedTxt->Owner().SetActive(false);
    return texts;
}

/// Home, replay and level selection as round buttons in a row, `y` px above the panel's foot.
template <class D> void ExitButtons(eng::GameObject& panel, D& dialog, const std::string& prefix, float y) {
    // `D` needs public `BackHome`, `Replay` and `LevelSelect` members that `Bind` accepts; a
    // dialog without one of them fails to compile. The prefix keeps the object names of the two
    // dialogs apart, as in "GameoverHome" and "CompletedHome".
    DialogKit::Bind(UiKit::IconButton(panel, prefix + "Home", ArtNames::kBtnHome, kBottom, {-220.0f, y}),
                    dialog, &D::BackHome);
    DialogKit::Bind(UiKit::IconButton(panel, prefix + "Replay", ArtNames::kBtnReplay, kBottom, {0.0f, y}),
                    dialog, &D::Replay);
    DialogKit::Bind(UiKit::IconButton(panel, prefix + "Levels", ArtNames::kBtnBack, kBottom, {220.0f, y}),
                    dialog, &D::LevelSelect);
}

} // namespace

eng::TemplatePtr ResultDialogBuilders::Gameover(AppContext&) {
    return eng::MakeTemplate("GameoverDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "GameoverDialog", eng::Tr("Game Over"), kPanelSize);
        GameoverDialog& dialog = frame.root.AddComponent<GameoverDialog>();
        dialog.lightRay = UiKit::Image(frame.panel, "LightRay", ArtNames::kLightRays, kMiddle, {0.0f, 330.0f},
                                       {640.0f, 640.0f})
                              .Owner();
        dialog.activeStarSp = UiKit::ArtPath(ArtNames::kStarBigActive);
        dialog.inactiveStarSp = UiKit::ArtPath(ArtNames::kStarBigInactive);
        dialog.starImgs = DialogKit::StarRow(frame.panel, "Stars", kMiddle, {0.0f, 330.0f}, 3, 180.0f, 24.0f,
                                             ArtNames::kStarBigInactive);
        // The fill works on the same three star images and art as the dialog, so a change made by
        // either shows on the same stars. It copies the dialog's fields, which therefore have to
        // be set first.
        StarFill& fill = frame.root.AddComponent<StarFill>();
        fill.marks = dialog.starImgs;
        fill.activeSp = dialog.activeStarSp;
        fill.inactiveSp = dialog.inactiveStarSp;
        dialog.texts = ScoreBlock(frame.panel, 120.0f);
        // Where the stars are after a level: an endless run shows its coins there instead.
        dialog.runCoinsTxt =
            UiKit::Text(frame.panel, "RunCoins", eng::TrCount("Coins +{n}", "Coins +{n}", 0), kMiddle,
                        {0.0f, 330.0f}, {760.0f, 110.0f}, UiKit::TextSize::kTitle, UiKit::Palette::Ink());
        // The coins share the stars' centre at y 330, so whoever shows them has to hide the stars.
        // Hidden here, they leave the stars as the default.
        dialog.runCoinsTxt->Owner().SetActive(false);
        dialog.dailyTxt = UiKit::Text(frame.panel, "DailyDay", eng::Tr("Daily"), kMiddle, {0.0f, 450.0f},
                                      {760.0f, 70.0f}, UiKit::TextSize::kBody, UiKit::Palette::Muted());
        dialog.dailyTxt->Owner().SetActive(false);
        // Without a next-level button the row moves up, halfway between the scores and the foot.
        ExitButtons(frame.panel, dialog, "Gameover", 230.0f);
        return frame.root;
    });
}

eng::TemplatePtr ResultDialogBuilders::LevelCompleted(AppContext&) {
    return eng::MakeTemplate("LevelCompletedDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "LevelCompletedDialog", eng::Tr("Level Completed"), kPanelSize);
        LevelCompletedDialog& dialog = frame.root.AddComponent<LevelCompletedDialog>();
        UiKit::Image(frame.panel, "LightRay", ArtNames::kLightRays, kMiddle, {0.0f, 330.0f}, {640.0f, 640.0f})
            .raycastTarget = false;
        // The stars the run earned, not a decorative one: a run completed with none shows none.
        StarFill& fill = frame.root.AddComponent<StarFill>();
        // Unlike in the game over dialog, the star row goes to the fill alone; the dialog
        // component gets no reference to it.
        fill.marks = DialogKit::StarRow(frame.panel, "Stars", kMiddle, {0.0f, 330.0f}, 3, 180.0f, 24.0f,
                                        ArtNames::kStarBigInactive);
        fill.activeSp = UiKit::ArtPath(ArtNames::kStarBigActive);
        fill.inactiveSp = UiKit::ArtPath(ArtNames::kStarBigInactive);
        dialog.texts = ScoreBlock(frame.panel, 120.0f);
        // Its lower edge is 330 - 72 = 258 px above the foot. That is why the exit buttons sit at
        // 150 here: at the game over dialog's 230 they would run into it.
        DialogKit::Bind(UiKit::LabelButton(frame.panel, "CompletedNext", eng::Tr("Next Level"), kBottom,
                                           {0.0f, 330.0f}, {520.0f, 144.0f}, ArtNames::kBtnAccent),
                        dialog, &LevelCompletedDialog::NextBtn)
            .isMainButton = true;
        ExitButtons(frame.panel, dialog, "Completed", 150.0f);
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
