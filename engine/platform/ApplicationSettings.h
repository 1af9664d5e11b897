#pragma once

#include "engine/render/Screen.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

/// How the application runs; the command line fills it.
struct ApplicationSettings {
    /// Frames a headless run draws when no frame limit is given.
    static constexpr std::uint64_t kDefaultHeadlessFrames = 120;

    /// No window and no sound: the software renderer draws into memory, frames are 1/60 s long
    /// and run as fast as they can.
    bool headless = false;
    /// Every frame is 1/60 s long whatever the clock says, as in a headless run, so that a run
    /// shown in a window or a browser gives the same trace as the same run headless, and a
    /// replay's playback sees the frames its recording saw.
    bool fixedFrames = false;
    /// Headless without even the off-screen picture (simulations that need no screenshot).
    bool drawNothing = false;
    /// Window or off-screen picture size in px; 0 picks the default (540 × 960 for a window,
    /// 1080 × 1920 headless).
    int width = 0;
    int height = 0;
    /// Frames to run before quitting; 0 runs until the game quits (headless: the default above).
    std::uint64_t maxFrames = 0;
    /// Seed of the world's random source.
    std::uint32_t seed = 5489u;
    /// PNG written with the last frame drawn, when not empty.
    std::string screenshotPath;
    /// The content folder; empty: the "content" folder beside the executable.
    std::filesystem::path contentDir;
    /// The per-user data folder flag (see `DataFolder::Resolve`); empty: the usual folder.
    std::string dataDir;
    /// Safe-area insets of the logical screen, logical px.
    SafeAreaInsets safeArea;
    std::string title = "Aeloria";
};

} // namespace eng
