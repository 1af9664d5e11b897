/*
 * Drives a real DialogDB through DialogWorld and checks what each way of showing and closing does
 * to three things: the current dialog, the list of open dialogs and the opened and closed events.
 * A test usually opens one or two ProbeDialogs, clears the counters, takes the step in question
 * and then compares. GetDialog makes the copy and Show decides its fate, so a dialog exists before
 * it is accepted or refused. The later tests cover scene loads, kinds without a usable template,
 * and the button that opens a dialog.
 */
#include "DialogTestKit.h"

#include "engine/core/Log.h"
#include "framework/dialogs/OpenDialogBtn.h"

#include <gtest/gtest.h>

namespace Torvik::Veilbox::test {
namespace {

using Stack = std::vector<Dialog*>;
using Journal = std::vector<std::string>;

// The step of one frame. A closed dialog is only marked for destruction at first, so tests run a
// frame before they expect its Ref to be dead.
constexpr double kFrame = 0.016;

TEST(DialogDBShow, WithNoCurrentDialogEveryModeShowsAndOnlyShowPreviousSkipsTheStack) {
    struct Case {
        ShowType option;
        bool pushed;
    };
    const Case cases[] = {
        {ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE, true},
        {ShowType::REPLACE_CURRENT, true},
        {ShowType::STACK, true},
        {ShowType::SHOW_PREVIOUS, false},
        {ShowType::OVER_CURRENT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // Each mode gets a fresh world, because a dialog left current by the case before would
        // change what the modes do.
        DialogWorld dw;
        const eng::Ref<ProbeDialog> dialog = dw.Open(DialogType::Quest, c.option);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dw.manager->current.Get(), dialog.Get());
        EXPECT_TRUE(dialog->IsShowing());
        EXPECT_EQ(dialog->shows, 1);
        // With SHOW_PREVIOUS the dialog becomes current but is not listed, so the list stays at 0
        // while opened still goes to 1.
        EXPECT_EQ(dw.manager->dialogs.size(), c.pushed ? 1u : 0u);
        EXPECT_EQ(dw.opened, 1);
        EXPECT_TRUE(dw.overlay->IsDimming());
    }
}

TEST(DialogDBShow, NotShowWhenOtherActiveIsRefusedWhileAnotherIsCurrent) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> quest = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    dw.ResetCounters();

    // The copy is already in the world when Show turns it down, so the refusal has to destroy it
    // or it would stay behind unseen.
    const eng::Ref<ProbeDialog> refused =
        dw.Open(DialogType::LevelSelection, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->Owner().IsDestroying());
    EXPECT_EQ(refused->shows, 0);
    // Show without a mode must refuse as well: the Setting copy is gone after the frame, and
    // neither counter has moved.
    dw.manager->Show(DialogType::Setting);
    dw.world.RunFrame(kFrame);

    EXPECT_FALSE(refused.IsAlive());
    EXPECT_EQ(dw.manager->current.Get(), quest.Get());
    EXPECT_TRUE(quest->IsShowing());
    EXPECT_EQ(dw.Stack(), (Stack{quest.Get()}));
    EXPECT_EQ(dw.opened, 0);
    EXPECT_EQ(dw.closed, 0);
    EXPECT_EQ(dw.world.FindObject("LevelSelection (0)"), nullptr);
    EXPECT_EQ(dw.world.FindObject("Setting (3)"), nullptr);
}

TEST(DialogDBShow, StackHidesTheCurrentOneAndClosingBringsItBack) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::STACK);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(dw.manager->current.Get(), b.Get());
    EXPECT_EQ(dw.Stack(), (Stack{a.Get(), b.Get()}));
    dw.world.RunFrame(kFrame);
    dw.ResetCounters();

    // Closing takes b off the list and shows the entry beneath it again, which reactivates its
    // object.
    b->Close();
    dw.world.RunFrame(kFrame);

    EXPECT_FALSE(b.IsAlive());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_TRUE(a->IsShowing());
    // One show came from opening and one from the return. The return also raises the opened event,
    // which is why opened is 1 after the reset although no new dialog was opened.
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(dw.manager->current.Get(), a.Get());
    EXPECT_EQ(dw.Stack(), (Stack{a.Get()}));
    EXPECT_EQ(dw.closed, 1);
    EXPECT_EQ(dw.opened, 1);
    EXPECT_TRUE(dw.overlay->IsDimming());
}

TEST(DialogDBShow, ReplaceCurrentOverAStackOfTwoBringsTheOlderBackThenShowsTheNewOne) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::STACK);
    dw.world.RunFrame(kFrame);
    dw.ResetCounters();

    // The replaced dialog is closed first, and that close brings a back before c is shown. The
    // journal therefore holds two shows, opened is 2 and closed is 1, and a stays visible beneath
    // c.
    const eng::Ref<ProbeDialog> c = dw.Open(DialogType::LevelSelection, ShowType::REPLACE_CURRENT);
    dw.world.RunFrame(kFrame);

    EXPECT_FALSE(b.IsAlive());
    ASSERT_TRUE(a && c);
    EXPECT_EQ(dw.journal, (Journal{"show Quest (12)", "show LevelSelection (0)"}));
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(c->IsShowing());
    EXPECT_EQ(dw.manager->current.Get(), c.Get());
    EXPECT_EQ(dw.Stack(), (Stack{a.Get(), c.Get()}));
    EXPECT_EQ(dw.closed, 1);
    EXPECT_EQ(dw.opened, 2);
}

TEST(DialogDBShow, ReplaceCurrentWithOneOpenLeavesOnlyTheNewOne) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    // With a single dialog open, closing it uncovers nothing, so the list goes from a to c alone.
    const eng::Ref<ProbeDialog> c = dw.Open(DialogType::Reward, ShowType::REPLACE_CURRENT);
    dw.world.RunFrame(kFrame);

    EXPECT_FALSE(a.IsAlive());
    ASSERT_TRUE(c);
    EXPECT_EQ(dw.manager->current.Get(), c.Get());
    EXPECT_EQ(dw.Stack(), (Stack{c.Get()}));
}

TEST(DialogDBShow, OverCurrentKeepsTheOldOneVisibleAndShowsItAgainWhenTheNewOneCloses) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::OVER_CURRENT);
    // Unlike with STACK, the older dialog keeps its object active. Closing b still shows it again,
    // so its count reaches 2 without its ever having been hidden.
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(dw.manager->current.Get(), b.Get());
    EXPECT_EQ(dw.Stack(), (Stack{a.Get(), b.Get()}));

    b->Close();
    dw.world.RunFrame(kFrame);
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(dw.manager->current.Get(), a.Get());
    EXPECT_EQ(dw.Stack(), (Stack{a.Get()}));
}

TEST(DialogDBShow, AMissingDialogIsIgnored) {
    DialogWorld dw;
    // The null pointer selects the overload that takes a dialog. Even a replacing mode must do
    // nothing with it.
    dw.manager->Show(nullptr, ShowType::REPLACE_CURRENT);
    EXPECT_FALSE(dw.manager->IsShowing());
    EXPECT_EQ(dw.opened, 0);
}

TEST(DialogClose, ASecondCloseIsIgnoredAndTheEndOfLifeWorkRunsOnceBeforeDestruction) {
    DialogWorld dw;
    // Shown and closed before its first frame: its own end-of-life work must still run.
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    int dialogClosed = 0;
    int oneShot = 0;
    bool aliveDuringOneShot = false;
    a->onDialogClosed.AddListener([&](Dialog&) { ++dialogClosed; });
    a->onDialogCompleteClosed.AddListener([&] {
        ++oneShot;
        // Read inside the callback, since afterwards it could not be told whether the work or the
        // destruction came first.
        aliveDuringOneShot = !a->Owner().IsDestroying();
    });

    // Three requests to close the same dialog follow in one frame, before it is destroyed. The
    // first does all the work and the other two must find nothing left to do, so each count stays
    // at 1.
    a->Close();
    a->Close();
    dw.manager->CloseCurrent();
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(a->completeClosedRuns, 1);
    EXPECT_EQ(oneShot, 1);
    EXPECT_TRUE(aliveDuringOneShot);
    EXPECT_EQ(dialogClosed, 1);
    EXPECT_EQ(dw.closed, 1);
    EXPECT_FALSE(dw.manager->IsShowing());
    EXPECT_TRUE(dw.Stack().empty());
    EXPECT_FALSE(dw.overlay->IsDimming());
    dw.world.RunFrame(kFrame);
    EXPECT_FALSE(a.IsAlive());
}

TEST(DialogClose, ACloseFromADialogThatIsNotCurrentChangesNothingInTheManager) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::OVER_CURRENT);
    dw.ResetCounters();

    // Only the current dialog's close reaches the manager. The entry for a therefore stays listed,
    // and its Ref goes dead once the frame has destroyed the object.
    a->Close();
    EXPECT_EQ(dw.manager->current.Get(), b.Get());
    EXPECT_EQ(dw.manager->dialogs.size(), 2u);
    EXPECT_EQ(dw.closed, 0);

    // The front one closing finds only a dead dialog under it: nothing comes back.
    dw.world.RunFrame(kFrame);
    b->Close();
    EXPECT_FALSE(dw.manager->IsShowing());
    EXPECT_EQ(dw.opened, 0);
    EXPECT_EQ(dw.closed, 1);
}

TEST(DialogClose, CloseByKindOnlyClosesTheCurrentDialogOfThatKind) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::STACK);
    EXPECT_TRUE(dw.manager->IsShowing(DialogType::Reward));
    EXPECT_FALSE(dw.manager->IsShowing(DialogType::Quest));

    // Quest is open but lies hidden beneath Reward, so asking by its kind closes nothing.
    dw.manager->Close(DialogType::Quest);
    EXPECT_TRUE(b->IsShowing());
    // Quest is current again as soon as Close returns. No frame has to run for the return, only
    // for the destruction of Reward.
    dw.manager->Close(DialogType::Reward);
    EXPECT_FALSE(b->IsShowing());
    EXPECT_TRUE(dw.manager->IsShowing(DialogType::Quest));
    EXPECT_EQ(dw.manager->current.Get(), a.Get());
}

TEST(DialogDBSceneLoad, ALoadForgetsEveryOpenDialog) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    const eng::Ref<ProbeDialog> b = dw.Open(DialogType::Reward, ShowType::STACK);
    ASSERT_TRUE(dw.overlay->IsDimming());

    dw.world.LoadScene("Gameplay");
    dw.world.RunFrame(kFrame);

    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    ASSERT_EQ(DialogDB::Ins(), dw.manager) << "the manager persists";
    // No dialog was closed by the test, so the load itself has to end the dimming and empty the
    // list.
    EXPECT_FALSE(dw.overlay->IsDimming());
    EXPECT_FALSE(dw.manager->IsShowing());
    EXPECT_TRUE(dw.manager->dialogs.empty());

    // The new scene starts clean: a refusing mode shows again.
    const eng::Ref<ProbeDialog> c = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    EXPECT_EQ(dw.manager->current.Get(), c.Get());
    EXPECT_EQ(dw.Stack(), (Stack{c.Get()}));
}

TEST(DialogDBGetDialog, WritesTheKindIntoTheTemplateAndPlacesTheCopyAtTheManager) {
    DialogWorld dw;
    const eng::TemplatePtr tmpl = dw.manager->baseDialogs[static_cast<std::size_t>(DialogType::Quest)];
    // The template itself says nothing: a probe dialog starts as LevelSelection.
    ASSERT_EQ(tmpl->Prototype(dw.world)->GetComponent<Dialog>()->dialogType, DialogType::LevelSelection);

    // The copy is not parented to the manager but placed at its position, which DialogWorld set to
    // (1.5, -2). It is not showing until Show is called.
    Dialog* copy = dw.manager->GetDialog(DialogType::Quest);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->dialogType, DialogType::Quest);
    EXPECT_FALSE(copy->IsShowing());
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 1.5f);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, -2.0f);

    // A repeated request must leave the kind in place. It is written on the template's prototype,
    // so even a copy instantiated without the manager comes out as Quest.
    dw.manager->GetDialog(DialogType::Quest);
    eng::GameObject& direct = dw.world.Instantiate(*tmpl);
    EXPECT_EQ(direct.GetComponent<Dialog>()->dialogType, DialogType::Quest);
    EXPECT_EQ(tmpl->Prototype(dw.world)->GetComponent<Dialog>()->dialogType, DialogType::Quest);
}

TEST(DialogDBGetDialog, AKindWithoutAUsableTemplateLogsAndShowsNothingInARelease) {
    struct Case {
        const char* what;
        DialogType kind;
        const char* logged;
    };
    // DialogWorld makes 15 slots, so valid indexes run from 0 to 14. The range has to be tested on
    // the signed value before the slot is read, as -1 turned into a size_t would be a huge index.
    const Case cases[] = {
        {"empty slot", DialogType::Message, "no template for dialog kind Message (10)"},
        {"past the end", static_cast<DialogType>(17), "dialog kind 17 is outside the 15 template slots"},
        {"negative", static_cast<DialogType>(-1), "dialog kind -1 is outside the 15 template slots"},
        {"no dialog on the root", DialogType::Pause, "has no Dialog on its root object"},
    };
    // With the assert on, a debug build would stop at the first case instead of logging and
    // returning null.
    DialogDB::SetAssertOnMisuse(false);
    eng::Log::SetEchoToStderr(false);
    std::vector<std::string> errors;
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWorld dw;
        // This template builds an object without a Dialog, so the fault shows only after a copy
        // has been made.
        dw.manager->baseDialogs[static_cast<std::size_t>(DialogType::Pause)] = eng::MakeTemplate(
            "Bare", [](eng::World& w) -> eng::GameObject& { return w.CreateObject("Bare"); });
        const eng::Ref<ProbeDialog> front = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
        dw.world.RunFrame(kFrame);
        // Counted after a frame has settled the world. The same count at the end proves that a
        // copy made for a failed request does not stay behind.
        const std::size_t objects = dw.world.Objects().size();
        dw.ResetCounters();
        errors.clear();

        EXPECT_EQ(dw.manager->GetDialog(c.kind), nullptr);
        // REPLACE_CURRENT would close the dialog in front. The missing template has to be noticed
        // before that, or the player would lose a dialog and get none in return.
        dw.manager->Show(c.kind, ShowType::REPLACE_CURRENT);
        dw.world.RunFrame(kFrame);

        // One error comes from GetDialog and one from Show, which must not log a second line of
        // its own.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_EQ(dw.manager->current.Get(), front.Get()) << "the dialog in front stays";
        EXPECT_TRUE(front->IsShowing());
        EXPECT_EQ(dw.opened, 0);
        EXPECT_EQ(dw.closed, 0);
        EXPECT_EQ(dw.world.Objects().size(), objects);
    }
    eng::Log::RemoveSink(sink);
    eng::Log::SetEchoToStderr(true);
    // The switch is static and outlives this test, and the death test that follows needs the
    // assert on.
    DialogDB::SetAssertOnMisuse(true);
}

TEST(DialogDBGetDialog, AKindWithoutATemplateStopsADebugBuild) {
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // so threads already running do not disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DialogWorld dw;
    // In a release build the statement runs, logs and returns null.
    EXPECT_DEBUG_DEATH(dw.manager->Show(DialogType::Message, ShowType::STACK), "usable template");
    // This holds in both builds: in debug the statement ran only in the child process, and in
    // release it ran here and showed nothing.
    EXPECT_FALSE(dw.manager->IsShowing());
}

TEST(OpenDialogBtn, AClickShowsTheConfiguredKindWithTheConfiguredMode) {
    DialogWorld dw;
    const eng::Ref<ProbeDialog> a = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    OpenDialogBtn& button = dw.world.CreateObject("SettingsButton").AddComponent<OpenDialogBtn>();
    button.dialogType = DialogType::Setting;
    button.dialogShow = ShowType::STACK;

    // The handler is called directly, so no canvas or pointer input is needed.
    button.OnButtonClick();
    EXPECT_TRUE(dw.manager->IsShowing(DialogType::Setting));
    // A hidden Quest and two entries prove that the button passed on its own mode; a refusing mode
    // would have left Quest showing alone.
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(dw.manager->dialogs.size(), 2u);
}

} // namespace
} // namespace Torvik::Veilbox::test
