#include "app/replay/ReplayCheck.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/ContentStamp.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/system/Url.h"
#include "game/SceneNames.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayShelf.h"

#include <array>
#include <string_view>

namespace Torvik::Aeloria {
namespace {

/// A headless frame, as `--headless` runs them.
constexpr double kFrameSeconds = 1.0 / 60.0;
/// Frames a playback may run past its recorded end before it is cut off: it quits at that end.
constexpr std::uint64_t kFramesAfterTheEnd = 60;
/// The outcomes the autopilot's end note names for a run it played (the others end it before
/// any run is recorded).
constexpr std::array<std::string_view, 3> kEndOutcomes = {"Gameover", "Completed", "time limit"};

bool IsEndNote(const eng::Json& fields) {
    if (!fields.is_object() || fields.size() != 2 || !fields.contains("outcome") ||
        !fields.contains("score")) {
        return false;
    }
    const eng::Json& outcome = fields["outcome"];
    const eng::Json& score = fields["score"];
    if (!outcome.is_string() || !score.is_number_integer() || score.get<long long>() < 0) {
        return false;
    }
    const std::string text = outcome.get<std::string>();
    for (const std::string_view known : kEndOutcomes) {
        if (text == known) {
            return true;
        }
    }
    return false;
}

/// The run the playback recorded of itself: the path and score its character really reached.
const Replay* PlayedRecording(const eng::World& world) {
    const ReplayRecorder* recorder = world.FindService<ReplayRecorder>();
    if (!recorder) {
        return nullptr;
    }
    const std::optional<Replay>& played = recorder->Current() ? recorder->Current() : recorder->Finished();
    return played ? &*played : nullptr;
}

ReplayCheck::Reached PlayHeadless(const Replay& replay, CommandLineOptions options) {
    const std::uint64_t lastFrame = replay.startFrame + replay.frames + kFramesAfterTheEnd;
    GameApp game(std::move(options));
    if (!game.Start()) {
        return {eng::Error(game.ReplayRefusal().empty() ? "the game cannot start to play it back"
                                                        : game.ReplayRefusal())};
    }
    // The frames are run here rather than by the application: a browser page's loop never
    // returns to its caller.
    eng::World& world = game.GetWorld();
    world.LoadSceneNow(SceneName(GameScene::Menu));
    while (!world.IsQuitRequested() && world.GetTime().frameCount < lastFrame) {
        world.RunFrame(kFrameSeconds);
    }
    ReplayCheck::Reached reached{ReplayCheck::Verdict(world, replay)};
    if (const Replay* played = PlayedRecording(world)) {
        reached.recorded = true;
        reached.score = played->score;
        reached.height = played->height;
        reached.level = played->endless ? 0 : played->level;
    }
    return reached;
}

} // namespace

eng::Check ReplayCheck::Unplayable(const Replay& replay, const Game& game) {
    if (eng::Check playable = replay.CheckPlayable(game.version, game.contentStamp); !playable) {
        return playable;
    }
    if (!replay.endless && static_cast<std::size_t>(replay.level) > game.levels) {
        return eng::Error("the replay plays level " + std::to_string(replay.level) +
                          "; the levels are 1 to " + std::to_string(game.levels));
    }
    if (static_cast<std::size_t>(replay.character) >= game.characters) {
        return eng::Error("the replay plays character " + std::to_string(replay.character) +
                          "; the characters are 0 to " +
                          std::to_string(game.characters == 0 ? 0 : game.characters - 1));
    }
    return NoteFault(replay);
}

eng::Check ReplayCheck::NoteFault(const Replay& replay) {
    if (!replay.notes.empty() && !replay.autopilot) {
        return eng::Error("the replay holds notes, but no autopilot played its run");
    }
    bool tapped = false;
    bool ended = false;
    for (const Replay::Note& note : replay.notes) {
        // The name as JSON: a forged one may hold anything, and it is printed.
        const std::string what =
            "its note " + eng::Json(note.event).dump() + " at frame " + std::to_string(note.frame);
        if (ended) {
            return eng::Error(what + " follows the end note");
        }
        if (note.event == "autopilot_tap") {
            if (tapped || note.fields != eng::Json{{"object", "PlayButton"}} || note.frame >= replay.frames) {
                return eng::Error(what + " is not the autopilot's one tap on the play button within the run");
            }
            tapped = true;
        } else if (note.event == "autopilot_end") {
            if (!IsEndNote(note.fields) || note.frame != replay.frames) {
                return eng::Error(
                    what + " is not the autopilot's end note (an outcome and a score, at the last frame)");
            }
            ended = true;
        } else {
            return eng::Error(what + " is no note a player of this game writes");
        }
    }
    return {};
}

ReplayCheck::Reached ReplayCheck::Play(const Replay& replay, const std::filesystem::path& contentDir,
                                       const std::filesystem::path& dataFolder) {
    // As `--headless --no-draw --replay` plays it.
    CommandLineOptions options;
    options.replay = replay;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.fixedFrames = true;
    options.app.seed = replay.seed;
    options.seedGiven = true;
    options.keepNoReplays = true;
    options.app.contentDir = contentDir;
    options.app.dataDir = dataFolder.string();
    Reached reached = PlayHeadless(replay, std::move(options));
    // A headless game answers links itself; the game that follows must not inherit that.
    eng::SetUrlOpener({});
    return reached;
}

eng::Check ReplayCheck::PlayBack(const Replay& replay, const std::filesystem::path& contentDir,
                                 const std::filesystem::path& dataFolder) {
    return Play(replay, contentDir, dataFolder).verdict;
}

eng::Check ReplayCheck::Verdict(const eng::World& world, const Replay& replay) {
    const ReplayPlayer* player = world.FindService<ReplayPlayer>();
    if (!player) {
        return eng::Error("the game did not play it back");
    }
    if (eng::Check verdict = player->Verdict(); !verdict) {
        return verdict;
    }
    // The playback is recorded like any run; its track is the path the character really took.
    const Replay* played = PlayedRecording(world);
    const std::size_t steps = played ? played->ghost.Steps() : 0;
    if (!replay.ghost.Empty() && (steps == 0 || played->ghost.Encode() != replay.ghost.Encode())) {
        return eng::Error("its ghost track (" + std::to_string(replay.ghost.Steps()) +
                          " steps) is not the path its playback's character took (" + std::to_string(steps) +
                          " steps)");
    }
    return {};
}

void ReplayCheck::CheckShelf(const std::filesystem::path& contentDir,
                             const std::filesystem::path& dataFolder) {
    const ReplayShelf shelf(dataFolder);
    if (!shelf.HasUncheckedFiles()) {
        return;
    }
    shelf.CheckKept(eng::VersionText(), ContentStamp::Of(contentDir),
                    [&](const Replay& replay) { return PlayBack(replay, contentDir, dataFolder); });
}

} // namespace Torvik::Aeloria
