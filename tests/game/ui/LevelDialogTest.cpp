/*
 * Checks the level selection dialog: its grid of cells, its scroll bar, how it stops game time,
 * and what a tap on a level does. The tests change the saved level records first and then open the
 * dialog, which builds its cells from them. Taps on an unlocked level, a locked one and the close
 * button follow the path from cell to dialog to scene. The thumb arithmetic and the lighting of
 * star marks are tested apart, without a dialog.
 */
#include "game/ui/LevelDialog.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/DialogsFixture.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/ScrollCue.h"

namespace Torvik::Aeloria::test {
namespace {

using LevelGrid = DialogsFixture;

/// The grid's cell of level `number`, found afresh: a tap rebuilds the grid. Empty when none shows.
eng::Ref<LevelItemUI> Cell(eng::World& world, int number) {
    eng::GameObject* cell = world.FindObject("Level" + std::to_string(number));
    return cell ? cell->GetComponent<LevelItemUI>() : nullptr;
}

// Reads the stars back by comparing each mark's image with the cell's own active picture, so no
// file name is written into the tests.
std::vector<bool> LitStars(const LevelItemUI& cell) {
    std::vector<bool> lit;
    for (const auto& star : cell.starImgs) {
        lit.push_back(star->Image() == cell.activeStarSp);
    }
    return lit;
}

TEST(ScrollCueRules, TheThumbIsThePartInViewAndSitsWhereItIs) {
    struct Case {
        float view, content, position, bottom, top;
    };
    // With 100 of 400 in view the thumb covers a quarter of the track and its lower end travels
    // over the other 0.75. Position 0.5 puts that end at 0.5 * 0.75 = 0.375 and the top at 0.625.
    // Positions beyond 0 and 1 are clamped first, so 1.3 gives the same span as 1.
    const Case cases[] = {
        {100.0f, 100.0f, 1.0f, 0.0f, 1.0f},  // everything fits: no thumb to place
        {100.0f, 60.0f, 0.0f, 0.0f, 1.0f},   // nor when the content is shorter
        {100.0f, 400.0f, 1.0f, 0.75f, 1.0f}, // at the top
        {100.0f, 400.0f, 0.0f, 0.0f, 0.25f}, // at the foot
        {100.0f, 400.0f, 0.5f, 0.375f, 0.625f},
        {100.0f, 400.0f, 1.3f, 0.75f, 1.0f}, // dragged past an end, it stays on the track
        {100.0f, 400.0f, -0.2f, 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        const ScrollCue::Span span = ScrollCue::ThumbSpan(c.view, c.content, c.position);
        EXPECT_FLOAT_EQ(span.bottom, c.bottom) << c.content << " at " << c.position;
        EXPECT_FLOAT_EQ(span.top, c.top) << c.content << " at " << c.position;
    }
    // An overflow of 0.3 is put down to layout rounding and ignored, while a whole unit counts as
    // content out of view.
    EXPECT_FALSE(ScrollCue::IsNeeded(100.0f, 100.3f)) << "rounding grows no bar";
    EXPECT_TRUE(ScrollCue::IsNeeded(100.0f, 101.0f));
}

TEST_F(LevelGrid, AScrollBarShowsOnlyWhenSomeLevelsAreOutOfView) {
    eng::Ref<LevelDialog> dialog = Open<LevelDialog>(Veilbox::DialogType::LevelSelection);
    ASSERT_TRUE(dialog);
    // Captures the handle by reference and searches anew on each call, so the same lambda serves
    // the second dialog assigned to `dialog` further down.
    const auto bar = [&dialog] {
        const ScrollCue* cue = dialog->Owner().GetComponentInChildren<ScrollCue>();
        return cue ? cue->bar.Get() : nullptr;
    };
    Step();
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->ActiveSelf()) << kLevelCount << " levels fit";
    // Closed before the list grows, so the next opening builds its grid from twenty levels.
    dialogs->CloseCurrent();
    Step();

    for (int i = kLevelCount; i < 20; ++i) {
        auto level = std::make_shared<LevelDataSO>();
        level->scoreRequired = 100 * (i + 1);
        levels->levels.push_back({level});
        // Level definitions and saved records are matched by index, so both lists have to grow
        // together.
        data->levelDatas.push_back({});
    }
    dialog = Open<LevelDialog>(Veilbox::DialogType::LevelSelection);
    ASSERT_TRUE(dialog);
    Step();
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->ActiveSelf()) << "twenty levels do not fit";
    const ScrollCue* cue = dialog->Owner().GetComponentInChildren<ScrollCue>();
    ASSERT_TRUE(cue && cue->thumb);
    const eng::RectTransform& thumb = *cue->thumb;
    EXPECT_FLOAT_EQ(thumb.anchorMax.y, 1.0f) << "the grid opens at its top";
    // The thumb reaches from here up to 1, so these bounds ask for between 30 % and 70 % of the
    // grid in view without fixing the exact layout.
    EXPECT_GT(thumb.anchorMin.y, 0.3f);
    EXPECT_LT(thumb.anchorMin.y, 0.7f);
}

TEST_F(LevelGrid, ShowsEveryLevelWithItsNumberGoalLockPassedMarkAndStars) {
    // Level 1 is passed with two stars and level 2 merely unlocked. Level 3 keeps the fixture's
    // record and serves as the locked case.
    data->levelDatas[0] = {true, true, 2, 120};
    data->levelDatas[1] = {true, false, 0, 0};
    eng::Ref<LevelDialog> dialog = Open<LevelDialog>(Veilbox::DialogType::LevelSelection);
    ASSERT_TRUE(dialog);
    Step();

    EXPECT_EQ(dialog->gridRoot->GetTransform().Children().size(), static_cast<std::size_t>(kLevelCount));
    const eng::Ref<LevelItemUI> firstCell = Cell(world, 1);
    const eng::Ref<LevelItemUI> secondCell = Cell(world, 2);
    const eng::Ref<LevelItemUI> thirdCell = Cell(world, 3);
    const eng::Ref<LevelItemUI> fourthCell = Cell(world, 4);
    ASSERT_TRUE(firstCell && secondCell && thirdCell && fourthCell);
    const LevelItemUI& first = *firstCell;
    EXPECT_EQ(first.levelCountingTxt->text, "1");
    EXPECT_EQ(first.priceTxt->text, "100");
    EXPECT_TRUE(first.unlocked->ActiveSelf());
    EXPECT_FALSE(first.locked->ActiveSelf());
    EXPECT_TRUE(first.passedIcon->Owner().ActiveSelf());
    EXPECT_EQ(LitStars(first), (std::vector<bool>{true, true, false}));
    // The button's picture follows the lock: active on this unlocked cell, inactive on the locked
    // third one below.
    EXPECT_EQ(first.btn->Owner().GetComponent<eng::UIImage>()->Image(), first.activeBtnSp);

    const LevelItemUI& second = *secondCell;
    EXPECT_EQ(second.priceTxt->text, "1500");
    EXPECT_FALSE(second.passedIcon->Owner().ActiveSelf());
    EXPECT_EQ(LitStars(second), (std::vector<bool>{false, false, false}));

    const LevelItemUI& third = *thirdCell;
    EXPECT_FALSE(third.unlocked->ActiveSelf());
    EXPECT_TRUE(third.locked->ActiveSelf());
    EXPECT_EQ(third.btn->Owner().GetComponent<eng::UIImage>()->Image(), third.inactiveBtnSp);

    // Rows of three from the top, so the fourth level starts the second row under the first.
    const eng::Rect firstRect = first.Owner().GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect fourthRect = fourthCell->Owner().GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(fourthRect.x, firstRect.x);
    // Screen y grows upwards, so the fourth cell's upper edge, y plus height, has to lie under the
    // first cell's y.
    EXPECT_LT(fourthRect.y + fourthRect.height, firstRect.y);
}

TEST_F(LevelGrid, GameTimeStandsStillWhileItShowsAndRunsAgainAfterTheCloseButton) {
    eng::Ref<LevelDialog> dialog = Open<LevelDialog>(Veilbox::DialogType::LevelSelection);
    ASSERT_TRUE(dialog);
    // Opening the dialog stops game time. The close button has to set it back to 1, or the game
    // would stay frozen with no dialog showing.
    EXPECT_EQ(world.TimeScale(), 0.0f);
    Step();
    EXPECT_FALSE(dialog->bottomBtns->ActiveSelf()) << "the run's buttons stay hidden in the menu";
    Click("LevelsClose");
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(dialogs->IsShowing());
}

TEST_F(LevelGrid, ChoosingAnUnlockedLevelStartsItOnceTheDialogIsGone) {
    // Records and level ids count from 0 but cells are numbered from 1, so index 4 is the cell
    // "Level5" and starts level id 4.
    data->levelDatas[4].isUnlocked = true;
    ASSERT_TRUE(Open<LevelDialog>(Veilbox::DialogType::LevelSelection));
    Step();
    Click("Level5");
    EXPECT_EQ(data->curLevelId, 4);
    // The click alone restores game time and closes the dialog. The scene is checked after the
    // next step, so the new level does not begin with time stopped.
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(dialogs->IsShowing());
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
}

TEST_F(LevelGrid, ALockedLevelOnlyRebuildsTheGrid) {
    const eng::Ref<LevelDialog> dialog = Open<LevelDialog>(Veilbox::DialogType::LevelSelection);
    ASSERT_TRUE(dialog);
    Step();
    // A star earned behind the dialog's back: the tap's rebuild shows it.
    data->levelDatas[2].stars = 1;
    Click("Level3");
    Step();
    // Taking the tap as a choice would have set id 2. The id stays 0, the dialog stays open and
    // time stays stopped.
    EXPECT_EQ(data->curLevelId, 0);
    EXPECT_TRUE(dialogs->IsShowing(Veilbox::DialogType::LevelSelection));
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_NE(world.ActiveSceneName(), "Gameplay");
    ASSERT_TRUE(dialog) << "the tap closed the levels";
    // One cell per level remains. A rebuild that left the old cells in place would double the
    // count.
    EXPECT_EQ(dialog->gridRoot->GetTransform().Children().size(), static_cast<std::size_t>(kLevelCount));
    const eng::Ref<LevelItemUI> rebuilt = Cell(world, 3);
    ASSERT_TRUE(rebuilt);
    // Stars and lock are drawn independently: the record now has one star while the level is still
    // locked.
    EXPECT_EQ(LitStars(*rebuilt), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(rebuilt->locked->ActiveSelf());
}

TEST(LevelItemUIStars, OnlyTheMarksThatExistAreLit) {
    eng::World world;
    std::vector<eng::Ref<eng::UIImage>> marks;
    for (int i = 0; i < 2; ++i) {
        marks.emplace_back(world.CreateObject("Star").AddComponent<eng::UIImage>());
    }
    // Three stars are asked for with two marks, so the loop has to be bounded by the marks and not
    // by the star count.
    LevelItemUI::ShowStars(marks, 3, "on", "off");
    EXPECT_EQ(marks[0]->Image(), "on");
    EXPECT_EQ(marks[1]->Image(), "on");
    // Zero stars has to put the inactive picture back on marks lit earlier. Cells could otherwise
    // keep stars they no longer have.
    LevelItemUI::ShowStars(marks, 0, "on", "off");
    EXPECT_EQ(marks[1]->Image(), "off");
}

} // namespace
} // namespace Torvik::Aeloria::test
