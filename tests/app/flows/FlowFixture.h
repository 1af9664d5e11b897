#pragma once

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/render/Screen.h"
#include "engine/trace/Trace.h"
#include "game/data/LevelDataSO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Torvik::Aeloria::test {

/// What a scripted run of the whole game left behind.
struct FlowRun {
    int exitCode = -1;
    /// The run's trace, one JSON object per line.
    std::vector<eng::Json> trace;

    /// The trace events named `event`, in order.
    std::vector<eng::Json> Events(const std::string& event) const {
        std::vector<eng::Json> found;
        for (const eng::Json& line : trace) {
            if (line.value("event", "") == event) {
                found.push_back(line);
            }
        }
        return found;
    }
    /// The values of `field` over the events named `event`, as text ("Menu", "Gameover (5)").
    std::vector<std::string> Values(const std::string& event, const std::string& field) const {
        std::vector<std::string> values;
        for (const eng::Json& line : Events(event)) {
            values.push_back(line.at(field).is_string() ? line.at(field).get<std::string>()
                                                        : line.at(field).dump());
        }
        return values;
    }
};

/// Script steps from a first launch to level 1's control choice, open and settled.
inline const std::string kToControlChoice = R"({"waitFor": "LevelButton"}
{"tap": "LevelButton"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
)";

/// From a first launch to level 1's play button, the control confirmed as offered (touch).
inline const std::string kToPlayButton = kToControlChoice + R"({"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
)";

/// Runs the real game headless from the menu, driven by an input script, on a data folder of its
/// own that later runs of the same test reuse (a restart). Game time moves in 1/60 s frames; the
/// scripts wait on objects, so a flow takes as many frames as the game needs and no more.
class FlowFixture : public ::testing::Test {
protected:
    /// A run never lasts longer than this many frames (a minute of game time), whatever the
    /// script waits for.
    static constexpr std::uint64_t kFrameLimit = 3600;
    /// The safe-area insets the game starts with (logical px), as `--safe-area` gives them.
    eng::SafeAreaInsets safeArea;
    /// The screen's size in px, as `--size` gives it (0: the headless default, 1080 × 1920).
    int screenWidth = 0;
    int screenHeight = 0;
    /// The score server, as `--server` gives it ("": none).
    std::string serverUrl;
    /// The language the game speaks, as `--language` gives it (empty: the headless default).
    std::string language;

    FlowFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("aeloria-flow-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dataDir);
    }
    ~FlowFixture() override {
        std::filesystem::remove_all(dataDir);
        // The screen's shape and insets are shared by every later test.
        eng::Screen::FitOutput(static_cast<int>(eng::Screen::kWidth), static_cast<int>(eng::Screen::kHeight));
        eng::Screen::SetSafeAreaInsets({});
    }

    /// The text of the script tests/app/flows/scripts/`name`.
    static std::string ScriptFile(const std::string& name) {
        std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "scripts" / name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// Starts the game, lets `setUp` change it before the first frame, plays `script` and, before
    /// the game goes, lets `inspect` look at it.
    FlowRun Play(const std::string& script, const std::function<void(GameApp&)>& inspect = {},
                 const std::function<void(GameApp&)>& setUp = {}) {
        FlowRun run;
        CommandLineOptions options;
        options.app.headless = true;
        options.app.drawNothing = true;
        options.app.maxFrames = kFrameLimit;
        options.app.contentDir = AELORIA_CONTENT_DIR;
        options.app.dataDir = dataDir.string();
        options.app.safeArea = safeArea;
        options.serverUrl = serverUrl;
        options.app.width = screenWidth;
        options.app.height = screenHeight;
        options.language = language;
        eng::Result<eng::InputScript> parsed = eng::InputScript::Parse(script, "flow");
        EXPECT_TRUE(parsed) << parsed.Message();
        if (!parsed) {
            return run;
        }
        options.script = std::move(parsed).Value();
        GameApp game(options);
        if (!game.Start()) {
            ADD_FAILURE() << "the game does not start";
            return run;
        }
        eng::Trace& trace = game.GetWorld().AddService<eng::Trace>();
        trace.KeepLines(true);
        if (setUp) {
            setUp(game);
        }
        run.exitCode = game.Run();
        for (const std::string& line : trace.Lines()) {
            run.trace.push_back(eng::Json::parse(line));
        }
        EXPECT_LT(game.GetWorld().GetTime().frameCount, kFrameLimit) << "the script never ended";
        if (inspect) {
            inspect(game);
        }
        return run;
    }

public:
    /// A set-up that makes level 1's goal 0, so that its run is complete as soon as it plays:
    /// the flow around the completion is under test, not the climb.
    static void GoalMetAtOnce(GameApp& game) {
        std::vector<LevelItem>& levels = game.Context().gameContent.levels;
        ASSERT_FALSE(levels.empty());
        auto easy = std::make_shared<LevelDataSO>(*levels.front().dataSO);
        easy->scoreRequired = 0;
        levels.front().dataSO = easy;
    }

protected:
    std::filesystem::path dataDir;
};

} // namespace Torvik::Aeloria::test
