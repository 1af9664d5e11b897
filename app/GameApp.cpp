#include "app/GameApp.h"

#include "app/autopilot/HeadlessRun.h"
#include "app/autopilot/TimeLimit.h"
#include "app/content/ArtNames.h"
#include "app/dialogs/DialogTemplates.h"
#include "app/gameplay/PlayerTemplates.h"
#include "app/replay/ContentStamp.h"
#include "app/replay/ReplayCheck.h"
#include "app/scenes/MenuScene.h"
#include "app/templates/ArtManifest.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/LanguageCodes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/input/TextTyping.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppShell.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/SystemLocales.h"
#include "engine/storage/DataFolder.h"
#include "engine/system/Url.h"
#include "engine/trace/Trace.h"
#include "game/GameLayers.h"
#include "game/SceneNames.h"
#include "game/boards/BoardsClient.h"
#include "game/data/LanguageChoice.h"
#include "game/data/Pref.h"
#include "game/data/ProgressTransfer.h"
#include "game/data/ReducedMotion.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/GamePace.h"
#include "game/data/TextSize.h"
#include "game/ui/TextSizeApplier.h"

#include <cstdio>
#include <limits>

namespace Torvik::Aeloria {
namespace {

/// The language chosen in the settings, read from the save document before the menu reads the
/// rest of it, so that the first screen already speaks it. "System" when none is stored.
std::string SavedLanguageChoice() {
    const eng::Result<eng::Json> document = eng::ParseJson(Pref::GetGameData());
    if (!document || !document->is_object()) {
        return eng::LanguageCodes::kSystem;
    }
    const auto found = document->find("language");
    return found != document->end() && found->is_string() ? found->get<std::string>()
                                                          : std::string(eng::LanguageCodes::kSystem);
}

} // namespace

GameApp::GameApp(CommandLineOptions options) : m_options(std::move(options)) {
    if (m_options.script && m_options.app.headless && m_options.app.maxFrames == 0) {
        // A scripted headless run lasts as long as its script, not the default few frames.
        m_options.app.maxFrames = std::numeric_limits<std::uint64_t>::max();
    }
    if (m_options.replay && m_options.app.maxFrames > 0) {
        // The frame cap counts from the recorded start: a run begun after an hour in the menu
        // plays as well as one begun at once.
        const std::uint64_t start = m_options.replay->startFrame;
        const std::uint64_t cap = m_options.app.maxFrames;
        m_options.app.maxFrames = cap > std::numeric_limits<std::uint64_t>::max() - start
                                      ? std::numeric_limits<std::uint64_t>::max()
                                      : cap + start;
    }
}

GameApp::~GameApp() {
    // The world goes first, while the store it flushes into still exists.
    m_application.reset();
    Pref::SetStore(nullptr);
    ReducedMotion::ForceForSession(false);
    TextSize::ForceForSession(0);
    if (!m_scratchData.empty()) {
        // The store may still write as it goes; the scratch folder goes after it.
        m_store.reset();
        std::error_code error;
        std::filesystem::remove_all(m_scratchData, error);
    }
}

bool GameApp::Start() {
    if (m_options.replay && !UseScratchData()) {
        return false;
    }
    if (!m_options.replay && !m_options.keepNoReplays) {
        // Before this game's world is made: each playback runs a world of its own.
        ReplayCheck::CheckShelf(m_options.app.contentDir.empty() ? eng::Application::DefaultContentDir()
                                                                 : m_options.app.contentDir,
                                eng::DataFolder::Resolve(m_options.app.dataDir));
    }
    m_application = std::make_unique<eng::Application>(m_options.app);
    if (!m_application->Start()) {
        return false;
    }
    eng::World& world = GetWorld();
    GameLayers::ConfigureCollisionMatrix(world.AddService<eng::PhysicsWorld>());
    world.AddService<GamePace>();
    ReducedMotion::ForceForSession(m_options.reducedMotion);
    TextSize::ForceForSession(m_options.textSize);
    world.AddService<TextSizeApplier>();
    if (m_options.app.headless) {
        // A headless run never hands a page to the desktop; it says what it would have opened.
        eng::SetUrlOpener([](const std::string& url) {
            eng::Log::Info("would open " + url);
            return true;
        });
    }
    OpenStore();

    if (const eng::Check loaded = LoadContent(); !loaded) {
        std::fprintf(stderr, "aeloria: the content cannot be used: %s\n", loaded.Message().c_str());
        return false;
    }
    world.onSceneLoaded.AddListener([](const std::string& name) {
        eng::Trace::Emit("scene_loaded", {{"name", name}});
    });
    world.onApplicationPause.AddListener([](bool paused) {
        eng::Trace::Emit("app", {{"state", paused ? "background" : "foreground"}});
    });
    if (m_options.script) {
        auto& player = world.AddService<eng::InputScriptPlayer>(*m_options.script, m_options.app.headless);
        player.SetLifecycleHandler([application = m_application.get()](bool background) {
            if (background) {
                application->EnterBackground();
            } else {
                application->EnterForeground();
            }
        });
    }
    if (const std::size_t levelCount = m_context.gameContent.levels.size();
        m_options.level > 0 && static_cast<std::size_t>(m_options.level) > levelCount) {
        std::fprintf(stderr, "aeloria: --level %d: there is no such level; the levels are 1 to %zu\n",
                     m_options.level, levelCount);
        m_startExitCode = CommandLineResult::kUsageError;
        return false;
    }
    if (!ReplayIsPlayable()) {
        return false;
    }
    RegisterScenes(world, m_context);
    m_context.startLevel = m_options.level - 1;
    m_context.layoutSeed = m_options.layoutSeed;
    const eng::Check installed = HeadlessRun::Install(world, m_options, m_context.contentDir,
                                                      eng::DataFolder::Resolve(m_options.app.dataDir));
    if (!installed) {
        std::fprintf(stderr, "aeloria: %s\n", installed.Message().c_str());
        return false;
    }
    InstallBoards();
    return true;
}

void GameApp::InstallBoards() {
    // A playback, or the check of a kept run, replays a run that was sent when it was played.
    if (m_options.replay || m_options.keepNoReplays) {
        return;
    }
    const std::string& url =
        m_options.serverUrl.empty() ? m_context.progress.config.serverUrl : m_options.serverUrl;
    eng::World& world = GetWorld();
    // The Boards screen's name field.
    world.AddService<eng::TextTyping>();
    // Without a server the client stays, idle, so that the Boards screen can say "offline".
    auto& boards = world.AddService<BoardsClient>(url.empty() ? nullptr : eng::HttpClient::Make(url),
                                                  eng::DataFolder::Resolve(m_options.app.dataDir),
                                                  &eng::Application::PersistFiles);
    if (!boards.HasServer()) {
        return;
    }
    boards.AwaitAnswersEachFrame(m_options.app.headless);
    eng::Log::Info("boards: runs go to " + url);
    ReplayRecorder* recorder = world.FindService<ReplayRecorder>();
    if (!recorder) {
        return;
    }
    recorder->onRunFinished.AddListener([&boards](const Replay& run) { boards.Submit(run); });
    // Raised when the game goes to the background and when it quits. A phone may end a game in the
    // background without a word, and a browser page's loop just stops at a quit, with no shutdown
    // after it: a run already over goes now, and at a quit any run.
    m_application->onFlush.AddListener([&boards, recorder, &world] {
        const bool quitting = world.IsQuitRequested();
        if (std::optional<Replay> ended = recorder->TakeEndedRun(quitting)) {
            boards.Submit(*ended);
        }
        if (quitting) {
            boards.SendBeforeQuit();
        }
    });
}

std::filesystem::path GameApp::StorePath(const std::filesystem::path& dataFolder) {
    return dataFolder / "prefs.json";
}

int GameApp::TransferProgress(const CommandLineOptions& options) {
    eng::PreferenceStore store(StorePath(eng::DataFolder::Resolve(options.app.dataDir)),
                               eng::PreferenceStore::WriteMode::Immediate);
    const bool exporting = !options.exportPath.empty();
    const eng::Check done = exporting ? ProgressTransfer::Export(store, options.exportPath)
                                      : ProgressTransfer::Import(store, options.importPath);
    if (!done) {
        std::fprintf(stderr, "aeloria: %s: %s\n",
                     exporting ? "cannot export" : "import refused, nothing changed", done.Message().c_str());
        return 1;
    }
    std::printf("aeloria: %s %s\n", exporting ? "progress exported to" : "progress imported from",
                (exporting ? options.exportPath : options.importPath).c_str());
    return 0;
}

void GameApp::OpenStore() {
    const std::filesystem::path folder = eng::DataFolder::Resolve(m_options.app.dataDir);
    // A browser page runs no threads of ours: there the store writes as it is told.
    const auto mode = eng::Application::HasWorkerThreads() ? eng::PreferenceStore::WriteMode::Background
                                                           : eng::PreferenceStore::WriteMode::Immediate;
    m_store = std::make_unique<eng::PreferenceStore>(StorePath(folder), mode);
    m_store->SetAfterWrite(&eng::Application::PersistFiles);
    eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    if (!m_store->LoadMessage().empty()) {
        // The damaged document was moved aside; that move must last as well.
        eng::Application::PersistFiles();
        if (shell) {
            const bool restored = m_store->Source() == eng::PreferenceStore::LoadSource::Backup;
            shell->TellStoreNotice(restored ? eng::AppShell::StoreNotice::SaveRestored
                                            : eng::AppShell::StoreNotice::SaveUnreadable);
        }
    }
    if (shell) {
        shell->SetStoreCheck([store = m_store.get()] { return !store->LastWriteError().empty(); });
    }
    Pref::SetStore(m_store.get());
    m_context.store = m_store.get();
    m_application->onFlush.AddListener([store = m_store.get()] { store->Flush(); });
}

void GameApp::ChooseLanguage() {
    // A headless run speaks English unless told otherwise, so its pictures are the same on every
    // machine.
    std::vector<std::string> locales;
    if (!m_options.app.headless) {
        locales = eng::SystemLocales::Preferred();
    }
    LanguageChoice& languages =
        GetWorld().AddService<LanguageChoice>(m_context.contentDir / "lang", std::move(locales));
    languages.Apply(m_options.language.empty() ? SavedLanguageChoice() : m_options.language);
}

eng::Check GameApp::LoadContent() {
    m_context.application = m_application.get();
    m_context.contentDir = m_application->ContentDir();
    // Before the templates are made: whatever they build is in the language spoken.
    ChooseLanguage();
    const std::filesystem::path& dir = m_context.contentDir;
    m_context.contentStamp = ContentStamp::Of(dir);
    if (eng::Check read = LoadWorldContent(dir, m_context.worldTemplates, m_context.gameContent); !read) {
        return read;
    }
    ArtManifest art;
    if (eng::Check read = art.Load(dir); !read) {
        return read;
    }
    if (eng::Check named = ArtNames::Check(art, dir); !named) {
        return named;
    }
    if (eng::Check read = m_context.progress.Load(dir); !read) {
        return read;
    }
    if (eng::Audio* audio = GetWorld().FindService<eng::Audio>()) {
        if (eng::Check read = m_context.sounds.Load(dir, *audio); !read) {
            return read;
        }
        if (eng::Check read = m_context.worldTemplates.UseSounds(m_context.sounds); !read) {
            return read;
        }
    }
    eng::Result<PlayerTemplates::Templates> players = PlayerTemplates::Make(m_context);
    if (!players) {
        return players.TakeError();
    }
    m_context.playerTemplates = std::move(players).Value();
    m_context.dialogTemplates = DialogTemplates::Make(m_context);
    return {};
}

int GameApp::Run() {
    GetWorld().LoadSceneNow(SceneName(GameScene::Menu));
    const int exitCode = m_application->Run();
    if (exitCode == eng::Application::kFaultExitCode) {
        // Nothing after a fault is worth judging: the run stopped half-way through a frame.
        return exitCode;
    }
    const auto* script = GetWorld().FindService<eng::InputScriptPlayer>();
    if (script && script->Failed()) {
        return eng::InputScriptPlayer::kFailedExitCode;
    }
    // A playback cut short by --max-seconds was asked to stop early: what it never reached is not
    // held against it.
    const auto* limit = GetWorld().FindService<TimeLimit>();
    if (m_options.replay && !(limit && limit->IsReached())) {
        if (const eng::Check verdict = ReplayCheck::Verdict(GetWorld(), *m_options.replay); !verdict) {
            std::fprintf(stderr, "aeloria: the replay does not hold: %s\n", verdict.Message().c_str());
            return kRefusedReplayExitCode;
        }
    }
    if (!ProgressIsStored()) {
        return kUnsavedExitCode;
    }
    const auto* trace = GetWorld().FindService<eng::Trace>();
    return trace && trace->Failed() ? kOutputFailedExitCode : exitCode;
}

bool GameApp::UseScratchData() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (int attempt = 0; attempt < 8 && m_scratchData.empty(); ++attempt) {
        const fs::path folder = fs::temp_directory_path(error) /
                                ("aeloria-playback-" + std::to_string(eng::Random::EntropySeed()));
        if (!error && fs::create_directories(folder, error)) {
            m_scratchData = folder;
        }
    }
    if (m_scratchData.empty()) {
        std::fprintf(stderr, "aeloria: no scratch folder to play the replay in: %s\n",
                     error.message().c_str());
        return false;
    }
    // The progress and its backup, which the boot reads; the kept replays and caches stay behind.
    const fs::path data = eng::DataFolder::Resolve(m_options.app.dataDir);
    for (fs::directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
        std::error_code copyError;
        if (it->is_regular_file(copyError) &&
            !fs::copy_file(it->path(), m_scratchData / it->path().filename(), copyError)) {
            std::fprintf(stderr, "aeloria: cannot copy %s to play the replay on: %s\n",
                         it->path().string().c_str(), copyError.message().c_str());
            return false;
        }
    }
    m_options.app.dataDir = m_scratchData.string();
    return true;
}

bool GameApp::ReplayIsPlayable() {
    if (!m_options.replay) {
        return true;
    }
    const ReplayCheck::Game game{eng::VersionText(), ContentStamp::Of(m_context.contentDir),
                                 m_context.gameContent.levels.size(), m_context.progress.players.size()};
    m_replayRefusal = ReplayCheck::Unplayable(*m_options.replay, game).Message();
    if (m_replayRefusal.empty()) {
        return true;
    }
    std::fprintf(stderr, "aeloria: cannot play the replay: %s\n", m_replayRefusal.c_str());
    m_startExitCode = kRefusedReplayExitCode;
    return false;
}

bool GameApp::ProgressIsStored() {
    // The quit has flushed already; this tries a failed write once more before giving up.
    m_store->Flush();
    const std::string error = m_store->LastWriteError();
    if (!error.empty()) {
        std::fprintf(stderr, "aeloria: the newest progress could not be saved: %s\n", error.c_str());
    }
    return error.empty();
}

} // namespace Torvik::Aeloria
