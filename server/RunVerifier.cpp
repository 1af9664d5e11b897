/*
 * Learns from one headless boot what this build of the game holds, then tells which replays fit it
 * and what they reach when played. Make fills m_game and m_levelSeeds from the running game; Admit
 * compares a replay with those values alone, and Play runs the replay and takes the measured
 * result. Make and Play hold one process-wide lock for as long as their game and its progress
 * folder exist, while Admit starts no game and takes no lock.
 */
#include "server/RunVerifier.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/ContentStamp.h"
#include "engine/core/CalendarDate.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "game/SceneNames.h"
#include "game/data/GameData.h"
#include "game/run/DailyClimb.h"
#include "game/run/LevelManager.h"

#include <mutex>

namespace Torvik::Aeloria::Server {
namespace {

/// A headless frame, as `--headless` runs them.
constexpr double kFrameSeconds = 1.0 / 60.0;

/// One world at a time in a process (`eng::World::Current`, the game's singletons).
std::mutex& WorldTurn() {
    static std::mutex turn;
    return turn;
}

/// An empty progress folder: each game starts as a new player's phone would.
void FreshFolder(const std::filesystem::path& data) {
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::filesystem::create_directories(data, ignored);
}

/// Options for a headless game without drawing, sound or kept replays, on a fresh progress folder.
CommandLineOptions HeadlessOptions(const std::filesystem::path& contentDir,
                                   const std::filesystem::path& data) {
    FreshFolder(data);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.fixedFrames = true;
    options.app.contentDir = contentDir;
    options.app.dataDir = data.string();
    options.seedGiven = true;
    options.keepNoReplays = true;
    return options;
}

/// Removes a playback's progress folder, and the scratch folder once it holds nothing else.
void RemoveScratch(const std::filesystem::path& data) {
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    // Plain remove deletes a folder only when it is empty, so a scratch folder with anything else
    // in it stays and the error is dropped. This runs from destructors, where an exception would
    // end the process.
    std::filesystem::remove(data.parent_path(), ignored);
}

} // namespace

eng::Result<RunVerifier> RunVerifier::Make(const std::filesystem::path& contentDir,
                                           const std::filesystem::path& scratchDir) {
    RunVerifier verifier;
    verifier.m_contentDir = contentDir;
    verifier.m_scratchDir = scratchDir;
    verifier.m_game.version = eng::VersionText();
    verifier.m_game.contentStamp = Torvik::Aeloria::ContentStamp::Of(contentDir);
    // Destruction runs backwards: the game goes first, then its folder, then the lock. Another
    // order could delete files under a live game or let the next world start too early.
    const std::lock_guard turn(WorldTurn());
    struct Cleanup {
        std::filesystem::path data;
        ~Cleanup() { RemoveScratch(data); }
    } cleanup{scratchDir / "boot"};
    GameApp game(HeadlessOptions(contentDir, cleanup.data));
    if (!game.Start()) {
        return eng::Error(contentDir.string(), "the game cannot start with this content");
    }
    game.GetWorld().LoadSceneNow(SceneName(GameScene::Menu));
    game.GetWorld().RunFrame(kFrameSeconds);
    const LevelManager* levels = LevelManager::Ins();
    const GameData* data = GameData::Ins();
    if (!levels || !data) {
        return eng::Error(contentDir.string(), "the game started without its levels");
    }
    // A level without data still pushes a 0, so positions stay in step: seeds 11, none, 33 become
    // {11, 0, 33} and level 3 finds 33 at index 2.
    for (const LevelItem& level : levels->levels) {
        verifier.m_levelSeeds.push_back(level.dataSO ? level.dataSO->layoutSeed : 0);
    }
    verifier.m_game.levels = verifier.m_levelSeeds.size();
    verifier.m_game.characters = data->playerDatas.size();
    return verifier;
}

eng::Check RunVerifier::Admit(const Replay& replay, std::int64_t todayDays) const {
    // Must stay first: below, the level serves as an index and the parsed day is dereferenced
    // without tests of their own.
    if (eng::Check playable = ReplayCheck::Unplayable(replay, m_game); !playable) {
        return playable;
    }
    // Subtracting instead of adding keeps huge counts from wrapping around. With the limit of
    // 432000, a start at 1000 leaves room for 431000 frames.
    if (replay.startFrame > kMaxFrames || replay.frames > kMaxFrames - replay.startFrame) {
        return eng::Error("the run with its menu frames is longer than two hours (" +
                          std::to_string(kMaxFrames) + " frames), more than a run's ghost can show");
    }
    if (!replay.endless) {
        const std::uint32_t own = m_levelSeeds[static_cast<std::size_t>(replay.level - 1)];
        if (replay.runSeeds.layout != own) {
            return eng::Error("the run was played on another layout than level " +
                              std::to_string(replay.level) + "'s own");
        }
        return {};
    }
    // An endless run that names no day may have any layout seed.
    if (replay.daily.empty()) {
        return {};
    }
    const std::int64_t day = eng::CalendarDate::Parse(replay.daily)->DaysSinceEpoch();
    // With today at 20000, days 19993 to 20001 are taken, both ends included.
    if (day > todayDays + kDailyDaysEarly || day < todayDays - kDailyDaysLate) {
        return eng::Error("the daily climb of " + replay.daily + " is no longer (or not yet) taken");
    }
    if (replay.runSeeds.layout != DailyClimb::LayoutSeed(replay.daily, m_game.contentStamp)) {
        return eng::Error("the run was not played on the daily climb of " + replay.daily);
    }
    return {};
}

eng::Result<PlayedRun> RunVerifier::Play(const Replay& replay) const {
    // The lock is taken before the cleanup is declared, so the shared "play" folder is gone before
    // the next playback gets its turn, on the error returns as well.
    const std::lock_guard turn(WorldTurn());
    struct Cleanup {
        std::filesystem::path data;
        ~Cleanup() { RemoveScratch(data); }
    } cleanup{m_scratchDir / "play"};
    FreshFolder(cleanup.data);
    ReplayCheck::Reached reached = ReplayCheck::Play(replay, m_contentDir, cleanup.data);
    if (!reached.verdict) {
        return reached.verdict.TakeError();
    }
    if (!reached.recorded) {
        return eng::Error("the playback recorded no run");
    }
    // What the playback measured, not what the file says.
    return PlayedRun{reached.score, reached.height, reached.level};
}

} // namespace Torvik::Aeloria::Server
