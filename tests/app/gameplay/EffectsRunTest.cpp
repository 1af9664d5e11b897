/*
 * Replays one seeded autopilot run under different display settings and checks that its trace
 * never changes, so effects may show the game but not influence it. Play runs the app with an
 * EffectsWatch attached and returns the trace together with what the watch saw. The first, fully
 * shown run is the reference, and it must itself contain a stomp, a flight and visible effects
 * before the others are compared with it.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/gameplay/EffectsWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Torvik::Aeloria::test {
namespace {

namespace fs = std::filesystem;

/// How one seeded autopilot run is shown.
struct Showing {
    const char* what;
    bool drawn;
    bool reducedMotion;
    // Not an option of the app: the watch destroys the effects object while the run is going.
    bool noEffects;
};

struct ShownRun {
    std::string trace;
    EffectsWatch seen;
};

// Level 5 on this layout, with this seed, stomps an enemy, takes coins and flies, and completes
// in 40 s. The layout is the test's own, so that retuning the level's layout leaves it be.
constexpr int kLevel = 5;
constexpr std::uint32_t kLayoutSeed = 6;
constexpr std::uint32_t kSeed = 5;
constexpr float kSeconds = 40.0f;

ShownRun Play(const Showing& showing) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-effects-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = !showing.drawn;
    // A small picture keeps the drawn runs quick; every effect is drawn all the same.
    options.app.width = 270;
    options.app.height = 480;
    // Five seconds past the autopilot's limit at 60 frames a second: (40 + 5) * 60 = 2700 frames.
    options.app.maxFrames = static_cast<std::uint64_t>((kSeconds + 5.0f) * 60.0f);
    options.app.seed = kSeed;
    options.layoutSeed = kLayoutSeed;
    options.app.contentDir = AELORIA_CONTENT_DIR;
    options.app.dataDir = (folder / "data").string();
    options.level = kLevel;
    options.autopilot = true;
    options.maxSeconds = kSeconds;
    options.reducedMotion = showing.reducedMotion;
    options.tracePath = (folder / "trace.jsonl").string();
    ShownRun run;
    {
        GameApp app(options);
        EXPECT_TRUE(app.Start());
        EffectsWatch& watch = app.GetWorld().AddService<EffectsWatch>();
        // Set before Run, so the effects are already taken away at the end of the first frame they
        // are found in.
        watch.removeEffects = showing.noEffects;
        app.Run();
        // Copied by value, because the watch must be read before the app and its world are gone.
        run.seen = watch;
    }
    std::ifstream file(options.tracePath);
    std::stringstream text;
    text << file.rdbuf();
    run.trace = text.str();
    fs::remove_all(folder);
    return run;
}

TEST(EffectsRun, TheTraceIsTheSameWhateverTheEffectsShow) {
    const ShownRun shown = Play({"effects, drawn", true, false, false});
    // Without a stomp and a flight in the reference, equal traces would say little about the
    // effects those trigger.
    ASSERT_NE(shown.trace.find("\"enemy_killed\""), std::string::npos) << "the run stomps";
    ASSERT_NE(shown.trace.find("\"skill_start\""), std::string::npos) << "the run flies";
    EXPECT_NE(shown.trace.find("\"outcome\":\"Completed\""), std::string::npos);
    EXPECT_TRUE(shown.seen.squashed && shown.seen.stretched);
    EXPECT_GT(shown.seen.mostParticles, 0);
    EXPECT_GT(shown.seen.mostPops, 0);
    EXPECT_GT(shown.seen.widestShake, 0.0f) << "the stomp kicks the camera";

    for (const Showing& showing : {Showing{"effects, not drawn", false, false, false},
                                   Showing{"reduced motion, drawn", true, true, false},
                                   Showing{"reduced motion, not drawn", false, true, false},
                                   Showing{"no effects at all, drawn", true, false, true}}) {
        const ShownRun run = Play(showing);
        // A plain truth check keeps a failure from printing two whole traces.
        EXPECT_TRUE(run.trace == shown.trace) << showing.what << ": the trace differs";
        if (showing.reducedMotion) {
            EXPECT_FALSE(run.seen.squashed || run.seen.stretched) << showing.what;
            // The watch keeps the maximum from 0 upwards, so exactly 0 means no frame showed any
            // shake.
            EXPECT_EQ(run.seen.widestShake, 0.0f) << showing.what;
            EXPECT_GT(run.seen.mostParticles, 0) << showing.what << ": dust and sparks stay, fewer";
        }
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
