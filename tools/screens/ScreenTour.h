#pragma once

#include "app/GameApp.h"
#include "engine/core/Clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Walks through the game's screens headless, as a player would reach them (taps on the real
/// buttons where there is one), and writes one PNG per screen into a folder. Each walk boots the
/// game afresh with its own empty progress folder and a hand-stepped clock, so the pictures come
/// out the same on every run.
class ScreenTour {
public:
    /// `gameFlags` are passed on to the game (--size, --safe-area, --seed, --content).
    ScreenTour(std::filesystem::path outDir, std::vector<std::string> gameFlags);
    ~ScreenTour();
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    /// Called with the game on each screen as it is taken, and the screen's name.
    using ShotWatcher = std::function<void(GameApp& game, const std::string& name)>;

    /// Takes every screen; returns how many could not be taken (each is named on stderr).
    int Run();
    /// Takes the screens of the menu, every dialog and the HUD, without the long climbs through
    /// the zones; returns as `Run` does.
    int RunScreensWithTexts();
    /// Takes the climbs' screens only (a level's, the endless climb's, each of its zones): the
    /// ones with hazards on them; returns as `Run` does.
    int RunClimbs();
    /// `watcher` sees every screen as it is taken; with an empty folder no PNG is written.
    void Watch(ShotWatcher watcher) { m_watcher = std::move(watcher); }

private:
    void MenuWalk();
    void RunWalk();
    void AutopilotWalk();
    /// An endless climb from the menu's `button` ("EndlessButton", or "DailyButton" for today's
    /// daily climb): climbing, then its result, as `picture`_climbing and `picture`_over.
    void EndlessWalk(const std::string& button, const std::string& picture);
    /// A run with the rocket pickup put in the player's way; skipped while the content has none.
    void RocketWalk();
    /// The endless climb carried up by rockets through its zones: each zone, and each change of
    /// zone half way through its cross-fade with the banner showing.
    void ZoneWalk();
    /// Flies the run's player up with rockets until its height reaches `height`; false when the
    /// run ended first or there is no rocket.
    bool FlyTo(int height);

    /// Starts the game on a fresh progress folder; `extraFlags` are added to the game flags.
    bool Boot(const std::vector<std::string>& extraFlags);
    /// Runs `seconds` of 1/60 s frames.
    void Step(double seconds);
    /// Clicks the active button named `name`; false (reported) when there is none.
    bool Tap(const std::string& name);
    /// Closes the dialog in front, if any, and lets its closing play out.
    void CloseDialog();
    /// Writes the last frame as `name`.png.
    void Shoot(const std::string& name);
    void Fail(const std::string& what);

    std::filesystem::path m_outDir;
    std::vector<std::string> m_gameFlags;
    std::filesystem::path m_dataDir;
    eng::ManualClock m_clock{1'700'000'000.0};
    std::unique_ptr<GameApp> m_game;
    ShotWatcher m_watcher;
    int m_failures = 0;
};

} // namespace Torvik::Aeloria
