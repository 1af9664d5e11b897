#pragma once

#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "engine/core/Result.h"
#include "engine/platform/Application.h"
#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Torvik::Aeloria {

/// The game as the executable runs it: the application with its services, the preference store,
/// the content and the two scenes. Tests and headless runs start it the same way.
class GameApp {
public:
    /// The exit code of a run that ended with progress the store could not write.
    static constexpr int kUnsavedExitCode = 4;
    /// The exit code of a `--replay` that cannot be played, or whose playback does not reach what
    /// the replay claims (its score, its notes, its end).
    static constexpr int kRefusedReplayExitCode = 2;
    /// The exit code of a run whose trace or screenshot could not be written (reported on stderr
    /// when it happened); the run and its progress are kept all the same.
    static constexpr int kOutputFailedExitCode = 1;

    explicit GameApp(CommandLineOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Starts SDL, opens the progress file, loads and checks every content file, makes the
    /// templates and registers the scenes. False, with one line on stderr saying what is wrong
    /// (a content fault names the file, the entry and the reason), when the game cannot start.
    /// Before any of it, while no world exists, the kept best runs not yet trusted are played
    /// back (`ReplayCheck::CheckShelf`); a playback instead works on a scratch copy of the data
    /// folder's files, so that nothing it does reaches the player's progress.
    bool Start();
    /// Loads the menu scene and runs frames until the game ends; returns the exit code
    /// (`kUnsavedExitCode`, with a line on stderr, when the newest progress is not on the disk;
    /// else `kOutputFailedExitCode` when the trace or the screenshot failed).
    int Run();
    /// The exit code after a failed `Start`: 2 for a value of the command line that the content
    /// cannot serve (a level past the last one), 1 otherwise.
    int StartExitCode() const { return m_startExitCode; }
    /// Why the `--replay` given cannot be played in this game, after a failed `Start` ("" when
    /// that was not the reason).
    const std::string& ReplayRefusal() const { return m_replayRefusal; }

    /// `--export` or `--import`: moves the save document between the data folder's store and a
    /// file without starting the game; prints what happened and returns the exit code (1 when
    /// refused, with the reason).
    static int TransferProgress(const CommandLineOptions& options);
    /// The store's file in `dataFolder`.
    static std::filesystem::path StorePath(const std::filesystem::path& dataFolder);

    eng::World& GetWorld() const { return m_application->GetWorld(); }
    AppContext& Context() { return m_context; }
    eng::PreferenceStore& Store() const { return *m_store; }

private:
    [[nodiscard]] eng::Check LoadContent();
    /// Speaks the language of --language, else of the settings, else of the system.
    void ChooseLanguage();
    void OpenStore();
    bool ProgressIsStored();
    bool UseScratchData();
    bool ReplayIsPlayable();
    /// The score server's client (idle without a server), fed with every finished run.
    void InstallBoards();

    CommandLineOptions m_options;
    // Declared before the application: the save data flushes the store while the world shuts down.
    std::unique_ptr<eng::PreferenceStore> m_store;
    AppContext m_context;
    std::unique_ptr<eng::Application> m_application;
    int m_startExitCode = 1;
    std::string m_replayRefusal;
    /// The copy of the data folder a playback works on, removed with the game ("" for none).
    std::filesystem::path m_scratchData;
};

} // namespace Torvik::Aeloria
