#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/platform/ApplicationSettings.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

namespace eng {

class AppShell;
class BrowserPage;
class HapticsBackend;
class Input;
class Renderer;
class SdlInputSource;
class TextureCache;
class UISystem;
class WindowSurface;
class World;

/// The running game: SDL, a window (or an off-screen picture when headless), the world with its
/// platform services (input, UI, sound, pictures, drawing, the app's shell), and the frame loop.
///
/// Lifecycle: construct, `Start()` (false: nothing can run, the reason is printed), build scenes on
/// `GetWorld()`, `Run()`. The application raises `onFlush` whenever it goes to the background,
/// loses focus or quits, so that unsaved state (the preference store) is written in time.
class Application {
public:
    /// The exit code of a run that an unexpected fault stopped: an exception escaped a frame. The
    /// frame loop stops there, the store and the trace are flushed (`onFlush`, a "fault" event),
    /// and one line on stderr names the fault. From sysexits.h: an internal software error.
    static constexpr int kFaultExitCode = 70;

    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Starts SDL and the drawing surface and makes the world. False, with one line on stderr
    /// saying why, when there is no display (and the run is not headless) or SDL fails.
    bool Start();
    /// Runs frames until the game quits, the window closes, a termination signal arrives (SIGTERM,
    /// SIGINT, SIGHUP) or the frame limit is reached; writes the screenshot if one was asked for.
    /// Returns the process exit code: a signal ends the run as cleanly as closing the window; an
    /// exception escaping a frame ends it with `kFaultExitCode` (never an abort).
    ///
    /// In the browser the page owns the loop: this hands the frames to the browser's animation
    /// frames and never returns (the caller's objects stay alive, as the loop still needs them).
    int Run();

    /// Handles one SDL event: quitting, background and foreground, focus, and input.
    void HandleEvent(const SDL_Event& event);

    /// The application went to the background (or the browser tab was hidden): every held key
    /// and pointer is let go, the world hears the application-paused hook, sound pauses, the
    /// store is flushed and drawing stops. Every platform back end and the input scripts come
    /// through here, so a test sees what a phone does.
    void EnterBackground();
    /// Back from the background: drawing, sound and the hook again. Nothing resumes a run by
    /// itself; the game decides what coming back means.
    void EnterForeground();
    /// The window lost (false) or regained (true) the focus: as background and foreground, but
    /// drawing goes on, since the window is still seen.
    void SetFocused(bool focused);

    /// Legal after a successful `Start`.
    World& GetWorld() const { return *m_world; }
    Renderer& GetRenderer() const { return *m_renderer; }
    Input& GetInput() const { return *m_input; }
    UISystem& GetUI() const { return *m_ui; }
    const ApplicationSettings& Settings() const { return m_settings; }
    /// The content folder in use.
    const std::filesystem::path& ContentDir() const { return m_settings.contentDir; }
    /// The per-user data folder (created when missing).
    std::filesystem::path DataDir() const;

    /// Raised when the application pauses (background, focus lost, page hidden) and when it quits.
    Event<> onFlush;

    /// Whether the platform runs threads of our own (not in a browser page).
    static constexpr bool HasWorkerThreads();
    /// Makes files written so far last: a no-op on a desktop or phone, where a written file is
    /// on the disk; in the browser, copies them to the page's lasting store.
    static void PersistFiles();

    /// The "content" folder beside the executable (SDL's base path).
    static std::filesystem::path DefaultContentDir();
    /// The language fonts' folder (`LanguageFonts`): beside the executable.
    static std::filesystem::path DefaultFontsDir();

private:
    bool StartSdl();
    bool MakeSurface(std::unique_ptr<class RenderSurface>& surface);
    void MakeWorld(std::unique_ptr<RenderSurface> surface);
    bool RunOneFrame();
    /// `RunOneFrame`, with an exception escaping it caught and recorded as the run's fault.
    bool RunGuardedFrame();
    /// Records why the frame loop stopped: on stderr, in the log and in the trace.
    void RecordFault(const std::string& what);
    static void RunBrowserFrame(void* application);
    /// The vibrator the platform offers, or null (headless, none there).
    std::unique_ptr<HapticsBackend> OpenHaptics() const;
    void StartBrowserPage();
    void OnDrawingLost(bool lost);
    void RestoreDrawing();
    void OnPageHidden(bool hidden);
    void ReadSensors();
    void UpdateScreenSize();
    /// Whether the window is a phone's (or tablet's) screen, which can be turned sideways.
    static bool OnPhone();
    void UpdateSafeArea();
    void PollEvents();
    /// True, with the quit recorded, once a termination signal has arrived (see `QuitSignals`).
    bool QuitOnSignal();
    void SetPaused(bool paused);
    void SetVisible(bool visible);
    double NextFrameSeconds();
    /// With fixed frames and a wall pace below 1 (`World::WallPace`): true while the wall time
    /// since the last frame, at that pace, does not yet make a frame's 1/60 s, so this turn of
    /// the loop runs no frame.
    bool PaceHoldsFrameBack();
    bool FrameLimitReached() const;
    int Finish();

    ApplicationSettings m_settings;
    bool m_sdlStarted = false;
    /// A window's sound device, opened while the window is made.
    Audio::DeviceOpening m_audioOpening;
    bool m_paused = false;
    /// The browser took the WebGL context away; set until a renderer is made on it again.
    bool m_drawingLost = false;
    /// The browser gave the context back; the next frame makes the renderer again.
    bool m_drawingRestored = false;
    bool m_quit = false;
    /// An exception escaped a frame: the run ends with `kFaultExitCode`.
    bool m_faulted = false;
    std::uint64_t m_frames = 0;
    std::uint64_t m_lastCounter = 0;
    /// Paced fixed frames: the clock last read, and the paced wall seconds not yet run as frames.
    std::uint64_t m_paceCounter = 0;
    double m_paceCredit = 0.0;
    WindowSurface* m_window = nullptr; ///< owned by the renderer
    std::unique_ptr<World> m_world;
    std::unique_ptr<SdlInputSource> m_inputSource;
    std::unique_ptr<BrowserPage> m_page;
    /// The drawing size the safe area was last worked out for.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_onPhone = false;
    int m_safeAreaWidth = 0;
    int m_safeAreaHeight = 0;
    Input* m_input = nullptr;
    UISystem* m_ui = nullptr;
    AppShell* m_shell = nullptr;
    TextureCache* m_textures = nullptr;
    Renderer* m_renderer = nullptr;
};

constexpr bool Application::HasWorkerThreads() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

} // namespace eng
