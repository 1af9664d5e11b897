/*
 * Calls an AppShell directly, with Backend callbacks that write into local variables standing
 * where a platform would be. What the game asks for goes out through those callbacks during the
 * call itself. A picked file comes back the other way: DeliverPickedFile only holds it, and
 * OnFrameBegin hands it to the game. The remaining tests cover the store's state, which needs no
 * backend at all.
 */
#include "engine/platform/AppShell.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(AppShellTest, WithoutAPlatformNothingIsOfferedAndEveryCallIsHarmless) {
    World world(1);
    AppShell shell;
    // Being told of an update is not enough: with no applyUpdate callback the shell still reports
    // none ready.
    shell.SetUpdateReady();
    EXPECT_FALSE(shell.IsUpdateReady()) << "nothing could start the new version";
    EXPECT_FALSE(shell.CanRestart());
    EXPECT_FALSE(shell.CanOfferFiles());
    EXPECT_FALSE(shell.CanPickFiles());
    bool picked = false;
    shell.ApplyUpdate();
    shell.Restart();
    shell.OfferFile("a.json", "{}");
    shell.PickFile([&picked](const AppShell::PickedFile&) { picked = true; });
    // The handler given to PickFile just above stays unheard even when a file is delivered and a
    // frame begins, since no platform was there to ask.
    shell.DeliverPickedFile({"a.json", "{}"});
    shell.OnFrameBegin(world);
    EXPECT_FALSE(picked);
    // The wish is remembered even though nobody is there to carry it out.
    shell.KeepAwake(true);
    EXPECT_TRUE(shell.IsKeptAwake());
}

TEST(AppShellTest, AnUpdateStartsOnlyOnceReady) {
    AppShell shell;
    int applied = 0;
    AppShell::Backend backend;
    backend.applyUpdate = [&applied] { ++applied; };
    shell.SetBackend(backend);
    EXPECT_FALSE(shell.IsUpdateReady());
    // Asked too early, the call is dropped and not saved up: the count is 1 at the end, not 2.
    shell.ApplyUpdate();
    EXPECT_EQ(applied, 0);
    shell.SetUpdateReady();
    EXPECT_TRUE(shell.IsUpdateReady());
    shell.ApplyUpdate();
    EXPECT_EQ(applied, 1);
}

TEST(AppShellTest, ThePlatformHearsOnlyChangesOfTheScreenKeptAwake) {
    AppShell shell;
    std::vector<bool> heard;
    AppShell::Backend backend;
    backend.keepAwake = [&heard](bool awake) { heard.push_back(awake); };
    shell.SetBackend(backend);
    // The first false matches the starting state and the repeats change nothing, so six calls give
    // three reports.
    for (const bool awake : {false, true, true, false, false, true}) {
        shell.KeepAwake(awake);
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST(AppShellTest, APickedFileReachesTheLatestHandlerAtTheNextFrameOnly) {
    World world(1);
    AppShell shell;
    int asked = 0;
    AppShell::Backend backend;
    backend.pickFile = [&asked] { ++asked; };
    shell.SetBackend(backend);
    std::vector<std::string> first;
    std::vector<std::string> second;
    shell.PickFile([&first](const AppShell::PickedFile& file) { first.push_back(file.name); });
    // The second request replaces the handler of the first, yet the platform is asked both times.
    shell.PickFile(
        [&second](const AppShell::PickedFile& file) { second.push_back(file.name + ":" + file.text); });
    EXPECT_EQ(asked, 2);
    shell.OnFrameBegin(world);
    EXPECT_TRUE(second.empty()) << "nothing was picked yet";

    // The page delivers between frames; the game hears it inside the next one, once.
    shell.DeliverPickedFile({"save.json", "{}"});
    EXPECT_TRUE(second.empty());
    shell.OnFrameBegin(world);
    shell.OnFrameBegin(world);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"save.json:{}"});
}

TEST(AppShellTest, TheStoreFailsWhileEitherSourceSaysSo) {
    AppShell shell;
    EXPECT_FALSE(shell.IsStoreFailing());
    bool diskFailing = false;
    shell.SetStoreCheck([&diskFailing] { return diskFailing; });
    // The check was set while this was false, so a true answer now shows it is asked afresh each
    // time.
    diskFailing = true;
    EXPECT_TRUE(shell.IsStoreFailing());
    diskFailing = false;
    shell.SetStoreFailing(true);
    EXPECT_TRUE(shell.IsStoreFailing());
    shell.SetStoreFailing(false);
    EXPECT_FALSE(shell.IsStoreFailing()) << "a write that worked again clears it";
}

TEST(AppShellTest, StoreNoticesComeOutOnceEachInTheOrderTold) {
    AppShell shell;
    shell.TellStoreNotice(AppShell::StoreNotice::ExportToKeep);
    shell.TellStoreNotice(AppShell::StoreNotice::SaveRestored);
    // Told again while the first is still waiting, the notice is not queued twice and keeps its
    // earlier place.
    shell.TellStoreNotice(AppShell::StoreNotice::ExportToKeep);
    EXPECT_EQ(shell.TakeStoreNotice(), AppShell::StoreNotice::ExportToKeep);
    EXPECT_EQ(shell.TakeStoreNotice(), AppShell::StoreNotice::SaveRestored);
    EXPECT_EQ(shell.TakeStoreNotice(), std::nullopt);
}

} // namespace
} // namespace eng
