#include "engine/platform/Application.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/input/TextTyping.h"
#include "engine/platform/AppShell.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/BrowserVibration.h"
#include "engine/platform/HeapTuning.h"
#include "engine/platform/LanguageFonts.h"
#include "engine/platform/LateFiles.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowSurface.h"
#include "engine/storage/DataFolder.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr double kFixedFrameSeconds = 1.0 / 60.0;
#if !defined(__EMSCRIPTEN__)
/// How long the loop waits for events while in the background, ms (the browser's loop never waits).
constexpr int kBackgroundWaitMs = 100;
#endif

/// SDL falls back to drivers that show nothing when no display is reachable; only someone who
/// asks for one of those by name (tests) gets a window from them.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const bool invisible = name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (requested && *requested);
}

} // namespace

Application::Application(ApplicationSettings settings) : m_settings(std::move(settings)) {
    if (m_settings.contentDir.empty()) {
        m_settings.contentDir = DefaultContentDir();
    }
    if (m_settings.headless && m_settings.maxFrames == 0) {
        m_settings.maxFrames = ApplicationSettings::kDefaultHeadlessFrames;
    }
    if (m_settings.width <= 0 || m_settings.height <= 0) {
        m_settings.width = m_settings.headless ? static_cast<int>(Screen::kWidth) : kWindowWidth;
        m_settings.height = m_settings.headless ? static_cast<int>(Screen::kHeight) : kWindowHeight;
    }
}

Application::~Application() {
    // The world's services hold SDL objects; they go before SDL does.
    m_world.reset();
    m_page.reset();
    m_inputSource.reset();
    // A start that failed before its world still has the device's opening to wait for and close.
    m_audioOpening = {};
    if (m_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
}

std::filesystem::path Application::DefaultContentDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return "content";
    }
    std::filesystem::path folder = std::filesystem::path(base) / "content";
    SDL_free(base);
    return folder;
}

std::filesystem::path Application::DefaultFontsDir() {
    // Beside the executable natively, where the build writes them; at the root of the page's
    // file system in the browser, where its fonts arrive.
    char* base = SDL_GetBasePath();
    if (!base) {
        return "fonts";
    }
    std::filesystem::path folder = std::filesystem::path(base) / "fonts";
    SDL_free(base);
    return folder;
}

std::filesystem::path Application::DataDir() const {
    return DataFolder::Resolve(m_settings.dataDir);
}

bool Application::Start() {
    HeapTuning::KeepLargeBuffersOutOfTheHeap();
    if (!StartSdl()) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (!m_settings.headless) {
        m_audioOpening = Audio::OpenDeviceAhead();
    }
#endif
    std::unique_ptr<RenderSurface> surface;
    if (!MakeSurface(surface)) {
        return false;
    }
    Screen::FitOutput(m_settings.width, m_settings.height, false);
    Screen::SetSafeAreaInsets(m_settings.safeArea);
    MakeWorld(std::move(surface));
    return true;
}

bool Application::StartSdl() {
    // Phone settings; they have no effect on a desktop.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL would turn only some of the signals into a quit event, and only for a window; ours
    // end every run the same way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuitSignals::Clear();
    QuitSignals::Install();
    const Uint32 systems = m_settings.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        const std::string reason = SDL_GetError();
        std::fprintf(
            stderr, "%s\n",
            m_settings.headless
                ? ("aeloria: SDL does not start: " + reason).c_str()
                : ("aeloria: no display to open a window on (" + reason + "); use --headless").c_str());
        return false;
    }
    m_sdlStarted = true;
    if (m_settings.headless) {
        return true;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "aeloria: no display to open a window on; use --headless\n");
        return false;
    }
    SDL_DisableScreenSaver();
    return true;
}

bool Application::MakeSurface(std::unique_ptr<RenderSurface>& surface) {
    if (m_settings.headless) {
        if (m_settings.drawNothing) {
            return true;
        }
        auto offscreen = std::make_unique<OffscreenSurface>(m_settings.width, m_settings.height);
        if (!offscreen->IsValid()) {
            std::fprintf(stderr, "aeloria: cannot make a %dx%d off-screen picture\n", m_settings.width,
                         m_settings.height);
            return false;
        }
        surface = std::move(offscreen);
        return true;
    }
    auto window = std::make_unique<WindowSurface>(m_settings.title, m_settings.width, m_settings.height);
    if (!window->IsValid()) {
        std::fprintf(stderr, "aeloria: cannot open a window: %s\n", window->Error().c_str());
        return false;
    }
    m_window = window.get();
    surface = std::move(window);
    return true;
}

void Application::MakeWorld(std::unique_ptr<RenderSurface> surface) {
    m_world = std::make_unique<World>(m_settings.seed);
    // Input first: every later service and component reads this frame's input.
    m_input = &m_world->AddService<Input>();
    m_ui = &m_world->AddService<UISystem>();
    m_shell = &m_world->AddService<AppShell>();
    Audio& audio = m_settings.headless ? m_world->AddService<Audio>(Audio::Mode::Silent)
                                       : m_world->AddService<Audio>(std::move(m_audioOpening));
    // A slow phone's first menu frame would wait a tenth of a second for effects it does not play,
    // and a window's first frame a few hundredths. Headless runs check every effect as it loads.
    audio.SetEffectDecodingDeferred(BrowserPage::kInBrowser || !m_settings.headless);
    m_world->AddService<Haptics>(OpenHaptics());
    m_textures = &m_world->AddService<TextureCache>(m_settings.contentDir);
    // A browser rasterises every picture of its first frame afresh (no disk cache there), on
    // what may be a slow phone, and so does a window's first start: the menu's full-screen
    // backdrops come soft, then sharp. Headless runs draw every frame sharp, as screenshots and
    // their comparisons need.
    m_textures->SetQuickFirstFrame(BrowserPage::kInBrowser || !m_settings.headless);
#ifndef __EMSCRIPTEN__
    // A warm start reads its rasterised art back. Not in the browser: its data folder lives in
    // IndexedDB, no place for megabytes of pixels.
    m_textures->SetDiskCache(std::make_unique<PictureDiskCache>(DataDir() / "cache" / "pictures"));
#endif
    m_world->AddService<LanguageFonts>(*m_textures, DefaultFontsDir());
    m_renderer = &m_world->AddService<Renderer>(*m_textures, std::move(surface));
    m_renderer->SetKeepLastFrame(!m_settings.screenshotPath.empty());
    if (!m_settings.headless) {
        m_inputSource = std::make_unique<SdlInputSource>();
        m_inputSource->SetWindowToScreen([this](Vec2 windowPx) {
            int windowWidth = 0;
            int windowHeight = 0;
            int outputWidth = 0;
            int outputHeight = 0;
            SDL_GetWindowSize(m_window->Window(), &windowWidth, &windowHeight);
            m_window->OutputSize(outputWidth, outputHeight);
            const float density =
                windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
            return m_renderer->GetLetterbox().ToLogical(windowPx * density);
        });
        m_input->SetAccelerometerRequest([] { BrowserPage::RequestMotion(); });
        StartBrowserPage();
    }
}

std::unique_ptr<HapticsBackend> Application::OpenHaptics() const {
    if (m_settings.headless) {
        return nullptr;
    }
    // SDL reaches no vibrator from a page; the browser's own vibration does.
    if (BrowserPage::kInBrowser) {
        return BrowserVibration::Open();
    }
    return SdlHaptics::Open();
}

void Application::StartBrowserPage() {
    if (!BrowserPage::kInBrowser) {
        return;
    }
    BrowserPage::Hooks hooks;
    hooks.onHidden = [this](bool hidden) { OnPageHidden(hidden); };
    hooks.onBack = [this] {
        // A press and release between frames still reads as pressed in the next frame.
        m_input->InjectKey(Key::Back, true);
        m_input->InjectKey(Key::Back, false);
    };
    hooks.tiltSeen = [this] { return m_input->AccelerationX(); };
    hooks.onUpdateReady = [this] { m_shell->SetUpdateReady(); };
    hooks.onFilePicked = [this](std::string name, std::string text) {
        m_shell->DeliverPickedFile({std::move(name), std::move(text)});
    };
    hooks.onStoreFailing = [this](bool failing) { m_shell->SetStoreFailing(failing); };
    hooks.onStoreNotice = [this](int notice) {
        m_shell->TellStoreNotice(notice == 0 ? AppShell::StoreNotice::KeepByInstalling
                                             : AppShell::StoreNotice::ExportToKeep);
    };
    hooks.onDrawingLost = [this](bool lost) { OnDrawingLost(lost); };
    // A tab cannot close itself: quitting would only leave a frozen picture.
    m_shell->SetQuittable(false);
    m_page = std::make_unique<BrowserPage>(std::move(hooks));

    AppShell::Backend backend;
    // The saves are written before the page goes: the store hears the flush first.
    backend.applyUpdate = [this] {
        onFlush.Invoke();
        BrowserPage::ApplyUpdate();
    };
    backend.restart = [this] {
        onFlush.Invoke();
        BrowserPage::Restart();
    };
    backend.keepAwake = &BrowserPage::KeepAwake;
    backend.offerFile = &BrowserPage::OfferFile;
    backend.pickFile = &BrowserPage::PickFile;
    m_shell->SetBackend(std::move(backend));
}

void Application::OnPageHidden(bool hidden) {
    // A hidden page is an app in the background. No frame runs while the page is hidden, so the
    // pause and the save happen here and now.
    if (hidden) {
        EnterBackground();
        PersistFiles();
    } else if (!m_drawingLost) {
        EnterForeground();
    }
}

void Application::OnDrawingLost(bool lost) {
    // Nothing drawn shows while the context is gone: the run waits, paused, as in the background.
    if (lost) {
        m_drawingLost = true;
        EnterBackground();
        PersistFiles();
        Log::Info("the drawing context was lost; the game waits for it");
    } else {
        // Inside the page's event: the renderer is made again at the start of the next frame.
        m_drawingRestored = true;
    }
}

void Application::RestoreDrawing() {
    m_drawingRestored = false;
    // Every picture goes with the old renderer; each is made again from its file when next drawn.
    m_textures->ReleaseTextures();
    bool remade = false;
    BrowserPage::KeepingCanvasListeners([this, &remade] { remade = m_window->RemakeRenderer(); });
    if (!remade) {
        Log::Error("the drawing context came back, but no renderer could be made on it: " +
                   m_window->Error());
        return;
    }
    m_drawingLost = false;
    Log::Info("the drawing context is back");
    EnterForeground();
}

void Application::PersistFiles() {
    BrowserPage::PersistFiles();
}

int Application::Run() {
    if (!m_world) {
        return 1;
    }
    m_lastCounter = SDL_GetPerformanceCounter();
#if defined(__EMSCRIPTEN__)
    // 0 frames per second: the browser's animation frames pace the loop, as vsync does elsewhere.
    emscripten_set_main_loop_arg(&Application::RunBrowserFrame, this, 0, true);
    return 0;
#else
    while (RunGuardedFrame()) {
        if (m_paused && !m_settings.headless) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        }
    }
    return Finish();
#endif
}

void Application::RunBrowserFrame(void* application) {
    auto& self = *static_cast<Application*>(application);
    if (!self.RunGuardedFrame()) {
#if defined(__EMSCRIPTEN__)
        emscripten_cancel_main_loop();
#endif
        self.Finish();
    }
}

bool Application::RunOneFrame() {
    if (m_quit || FrameLimitReached()) {
        return false;
    }
    if (PaceHoldsFrameBack()) {
#if !defined(__EMSCRIPTEN__)
        // Nothing is presented this turn, so no vsync waits for it.
        SDL_Delay(1);
#endif
        return true;
    }
    if (m_drawingRestored) {
        RestoreDrawing();
    }
    PollEvents();
    if (QuitOnSignal()) {
        return false;
    }
    ReadSensors();
    UpdateScreenSize();
    UpdateSafeArea();
    m_world->RunFrame(NextFrameSeconds());
    ++m_frames;
    if (m_frames == 1) {
        LateFiles::FirstFrameDrawn();
    }
    if (m_world->IsQuitRequested()) {
        m_quit = true;
    }
    return !m_quit && !FrameLimitReached();
}

bool Application::RunGuardedFrame() {
    try {
        return RunOneFrame();
    } catch (const std::exception& fault) {
        RecordFault(fault.what());
    } catch (...) {
        RecordFault("an exception that is not a std::exception");
    }
    m_faulted = true;
    m_quit = true;
    return false;
}

void Application::RecordFault(const std::string& what) {
    std::fprintf(stderr,
                 "aeloria: an unexpected fault stopped the game in frame %llu: %s; the progress saved "
                 "until then is kept\n",
                 static_cast<unsigned long long>(m_frames), what.c_str());
    Log::Error("stopped by an unexpected fault: " + what);
    // The world may be half-way through a frame: the trace only appends a line.
    if (Trace* trace = m_world->FindService<Trace>()) {
        trace->Record(*m_world, "fault", Json{{"reason", what}});
    }
}

void Application::ReadSensors() {
    if (!m_inputSource) {
        return;
    }
    m_inputSource->ReadSensors(*m_input);
    // The browser has no sensor SDL can open; its device motion stands in for one.
    if (m_page && m_page->TiltG()) {
        m_input->InjectAcceleration(*m_page->TiltG(), true);
    }
}

void Application::UpdateScreenSize() {
    if (!m_window) {
        return;
    }
    // A resized window or a turned phone: the logical screen takes the new shape at once.
    int width = 0;
    int height = 0;
    m_window->OutputSize(width, height);
    const bool onPhone = OnPhone();
    if (width != m_screenWidth || height != m_screenHeight || onPhone != m_onPhone) {
        m_screenWidth = width;
        m_screenHeight = height;
        m_onPhone = onPhone;
        Screen::FitOutput(width, height, onPhone);
    }
}

bool Application::OnPhone() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    // In a browser: a phone's or tablet's page has had a touch by the time a run starts (SDL only
    // knows a touch screen once touched); a desktop page without one stays a desktop window.
    return BrowserPage::kInBrowser && SDL_GetNumTouchDevices() > 0;
#endif
}

void Application::UpdateSafeArea() {
    const bool fromSettings = m_settings.safeArea != SafeAreaInsets{};
    if (!m_page || !m_window || fromSettings) {
        return;
    }
    // Rotating the phone or resizing the window changes the drawing size; the insets follow it.
    int width = 0;
    int height = 0;
    m_window->OutputSize(width, height);
    if (width == m_safeAreaWidth && height == m_safeAreaHeight) {
        return;
    }
    m_safeAreaWidth = width;
    m_safeAreaHeight = height;
    // The bars of the letterbox already keep part of a notch or gesture bar off the picture.
    const Letterbox box = Letterbox::ForOutput(width, height);
    const float ratio = BrowserPage::DevicePixelRatio();
    const SafeAreaInsets css = m_page->SafeAreaCssPx();
    const auto inside = [&box, ratio](float insetCss, float bar) {
        return std::max(0.0f, insetCss * ratio - bar) / box.scale;
    };
    Screen::SetSafeAreaInsets({inside(css.left, box.offsetX), inside(css.top, box.offsetY),
                               inside(css.right, box.offsetX), inside(css.bottom, box.offsetY)});
}

int Application::Finish() {
    if (m_faulted) {
        // What the listeners save was put there before the fault; one that fails in turn must not
        // keep the others from saving.
        try {
            onFlush.Invoke();
        } catch (const std::exception& fault) {
            std::fprintf(stderr, "aeloria: saving after the fault failed too: %s\n", fault.what());
        } catch (...) {
            std::fprintf(stderr, "aeloria: saving after the fault failed too\n");
        }
        PersistFiles();
        return kFaultExitCode;
    }
    onFlush.Invoke();
    PersistFiles();
    return m_settings.screenshotPath.empty() || m_renderer->SaveLastFrame(m_settings.screenshotPath) ? 0 : 1;
}

bool Application::QuitOnSignal() {
    const int signal = QuitSignals::Received();
    if (signal == 0) {
        return false;
    }
    const char* name = QuitSignals::Name(signal);
    Log::Info(std::string("quitting on ") + name);
    if (Trace* trace = m_world->FindService<Trace>()) {
        trace->Record(*m_world, "quit", Json{{"signal", name}});
    }
    m_quit = true;
    return true;
}

void Application::PollEvents() {
    if (m_settings.headless) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void Application::HandleEvent(const SDL_Event& event) {
    if (m_inputSource && m_input) {
        m_inputSource->HandleEvent(event, *m_input);
    }
    if (TextTyping* typing = m_world ? m_world->FindService<TextTyping>() : nullptr;
        typing && typing->IsActive()) {
        if (event.type == SDL_TEXTINPUT) {
            typing->Type(event.text.text);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
            typing->Erase();
        } else if (event.type == SDL_KEYDOWN &&
                   (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
            typing->Submit();
        }
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        m_quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        EnterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        EnterForeground();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetVisible(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetVisible(true);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Application::EnterBackground() {
    SetFocused(false);
    SetVisible(false);
}

void Application::EnterForeground() {
    SetVisible(true);
    SetFocused(true);
}

void Application::SetFocused(bool focused) {
    if (!focused && m_input) {
        // No release will ever arrive for what was held when the focus went.
        m_input->ReleaseAll();
    }
    SetPaused(!focused);
}

void Application::SetPaused(bool paused) {
    if (paused == m_paused || !m_world) {
        return;
    }
    m_paused = paused;
    Trace::Emit("app_paused", {{"paused", paused}});
    if (Audio* audio = m_world->FindService<Audio>()) {
        audio->SetPaused(paused);
    }
    m_world->SetApplicationPaused(paused);
    if (paused) {
        onFlush.Invoke();
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Application::SetVisible(bool visible) {
    if (m_renderer) {
        m_renderer->SetDrawingEnabled(visible);
    }
}

bool Application::PaceHoldsFrameBack() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = m_paceCounter == 0 ? kFixedFrameSeconds
                                              : static_cast<double>(now - m_paceCounter) /
                                                    static_cast<double>(SDL_GetPerformanceFrequency());
    m_paceCounter = now;
    const double pace = m_world->WallPace();
    if (m_settings.headless || !m_settings.fixedFrames || pace >= 1.0 || m_paused) {
        m_paceCredit = 0.0;
        return false;
    }
    // At most two frames of credit: a stall is not caught up in a burst.
    m_paceCredit = std::min(m_paceCredit + elapsed * pace, 2.0 * kFixedFrameSeconds);
    if (m_paceCredit < kFixedFrameSeconds) {
        return true;
    }
    m_paceCredit -= kFixedFrameSeconds;
    return false;
}

double Application::NextFrameSeconds() {
    if (m_settings.headless || m_settings.fixedFrames) {
        // Still read the clock, so that the first real frame after a fixed one is not huge.
        m_lastCounter = SDL_GetPerformanceCounter();
        return kFixedFrameSeconds;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - m_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    return seconds * m_world->WallPace();
}

bool Application::FrameLimitReached() const {
    return m_settings.maxFrames > 0 && m_frames >= m_settings.maxFrames;
}

} // namespace eng
