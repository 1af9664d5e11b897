/*
 * Tests how an application pauses, resumes and ends: on background events, after a set number of
 * frames, and on termination signals. Each test builds its settings with Headless, starts its own
 * Application, and only then adds listeners or services and sends events or calls Run. The outcome
 * is read from those listeners and services, the world's clock, the exit code and the screenshot
 * file.
 */
#include "engine/platform/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/trace/Trace.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

ApplicationSettings Headless(std::uint64_t frames) {
    ApplicationSettings settings;
    settings.headless = true;
    // The frame limit makes Run return by itself, so a test needs no quit event.
    settings.maxFrames = frames;
    settings.width = 108;
    settings.height = 192;
    settings.contentDir = AELORIA_CONTENT_DIR;
    return settings;
}

SDL_Event Event(Uint32 type) {
    // The braces zero the event, so fields a test does not set hold no garbage.
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(ApplicationTest, BackgroundPausesFlushesAndStopsDrawing) {
    Application application(Headless(1));
    ASSERT_TRUE(application.Start());
    int flushes = 0;
    // Added after Start, so the count covers only what the events and Run cause.
    application.onFlush.AddListener([&flushes] { ++flushes; });
    std::vector<bool> pauses;
    application.GetWorld().onApplicationPause.AddListener(
        [&pauses](bool paused) { pauses.push_back(paused); });

    application.HandleEvent(Event(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(application.GetWorld().IsApplicationPaused());
    EXPECT_FALSE(application.GetRenderer().IsDrawingEnabled());
    EXPECT_EQ(flushes, 1);
    application.HandleEvent(Event(SDL_APP_WILLENTERBACKGROUND)); // no second pause
    EXPECT_EQ(flushes, 1);

    application.HandleEvent(Event(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(application.GetWorld().IsApplicationPaused());
    EXPECT_TRUE(application.GetRenderer().IsDrawingEnabled());
    // One true and one false: the repeated background event reached no listener.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(flushes, 2) << "quitting flushes too";
}

TEST(ApplicationTest, TheBackgroundLetsGoOfHeldInputAndHoldsTheSound) {
    Application application(Headless(1));
    ASSERT_TRUE(application.Start());
    Input& input = application.GetInput();
    input.InjectKey(Key::Left, true);
    // Run is not called in this test, so it performs the input's frame step by hand, here and
    // again after the background.
    input.OnFrameBegin(application.GetWorld());
    ASSERT_TRUE(input.GetKey(Key::Left));
    const Audio* audio = application.GetWorld().FindService<Audio>();
    // Fatal, because the pointer is used below.
    ASSERT_NE(audio, nullptr);

    application.EnterBackground();
    input.OnFrameBegin(application.GetWorld());
    EXPECT_FALSE(input.GetKey(Key::Left)) << "no release arrives from the background";
    EXPECT_TRUE(audio->IsPaused());
    application.EnterForeground();
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_FALSE(application.GetWorld().IsApplicationPaused());
}

TEST(ApplicationTest, HeadlessRunStopsAfterItsFramesAndWritesTheScreenshot) {
    // The process id keeps test processes that run at the same time from sharing one file.
    const fs::path shot = fs::temp_directory_path() / ("aeloria-app-" + std::to_string(::getpid()) + ".png");
    ApplicationSettings settings = Headless(3);
    settings.screenshotPath = shot.string();
    Application application(settings);
    ASSERT_TRUE(application.Start());
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.GetWorld().GetTime().frameCount, 3u);
    // A headless frame counts as 1/60 s whatever time it really takes, so three give 0.05 s.
    EXPECT_NEAR(application.GetWorld().GetTime().unscaledTime, 3.0 / 60.0, 1e-9);
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    // Stops here if the file is missing or unreadable, before the picture is used.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 108);
    EXPECT_EQ(picture->h, 192);
    // The caller owns the surface IMG_Load returns.
    SDL_FreeSurface(picture);
    fs::remove(shot);
}

TEST(ApplicationTest, AScreenshotWithoutPicturesFails) {
    ApplicationSettings settings = Headless(1);
    settings.drawNothing = true;
    settings.screenshotPath = (fs::temp_directory_path() / "aeloria-never.png").string();
    Application application(settings);
    ASSERT_TRUE(application.Start());
    // A screenshot that cannot be made has to show in the exit code, not just as a file that is
    // not there.
    EXPECT_NE(application.Run(), 0);
    EXPECT_FALSE(fs::exists(settings.screenshotPath));
}

/// Sends the process a signal at the end of one frame, as an outside `kill` would between frames.
class SignalAtFrame : public WorldService {
public:
    SignalAtFrame(int signal, std::uint64_t frame) : m_signal(signal), m_frame(frame) {}
    void OnFrameEnd(World& world) override {
        if (world.GetTime().frameCount == m_frame) {
            // std::raise returns only after the handler has run, so the signal has arrived before
            // this frame's end is over.
            std::raise(m_signal);
        }
    }

private:
    int m_signal;
    std::uint64_t m_frame;
};

TEST(ApplicationTest, TerminationSignalsEndHeadlessAndWindowedRunsLikeClosingTheWindow) {
    // Headless comes first, so its three signals have been tested by the time a missing display
    // skips the rest.
    for (const bool headless : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(headless ? "headless, " : "window, ") + strsignal(signal));
            // The limit is a backstop: an ignored signal would show as 1000 frames instead of 5,
            // not as a test that hangs.
            ApplicationSettings settings = Headless(1000);
            settings.headless = headless;
            Application application(settings);
            if (!application.Start()) {
                // Only the windowed run may fail to start; a headless one needs no display.
                ASSERT_FALSE(headless);
                GTEST_SKIP() << "no display, not even SDL's dummy one (set SDL_VIDEODRIVER=dummy)";
            }
            int flushes = 0;
            application.onFlush.AddListener([&flushes] { ++flushes; });
            Trace& trace = application.GetWorld().AddService<Trace>();
            // Keeps the trace lines so that they can be read after the run.
            trace.KeepLines(true);
            application.GetWorld().AddService<SignalAtFrame>(signal, 5);

            EXPECT_EQ(application.Run(), 0);
            EXPECT_EQ(application.GetWorld().GetTime().frameCount, 5u) << "no frame after the signal";
            EXPECT_EQ(flushes, 1);
            ASSERT_FALSE(trace.Lines().empty());
            // The signal is looked for in the last line, so nothing may be traced after the line
            // that names it.
            EXPECT_EQ(Json::parse(trace.Lines().back()).value("signal", ""), signal == SIGTERM  ? "SIGTERM"
                                                                             : signal == SIGINT ? "SIGINT"
                                                                                                : "SIGHUP");
        }
    }
}

} // namespace
} // namespace eng
