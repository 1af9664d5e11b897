#pragma once

#include "engine/render/Screen.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {

/// The web page the browser build runs in: what the page tells the game beyond SDL's own events
/// (the page hidden or shown, the browser's back gesture, device motion, the safe area) and what
/// the game asks of the page (keeping files in the browser's store, the motion permission, the
/// screen kept awake, downloads and the file picker, starting into a new version).
///
/// Only the browser build makes one (`kInBrowser`); elsewhere the static calls do nothing. The
/// hooks run inside the page's own event handlers, outside any frame: the browser stops drawing
/// frames as soon as the page is hidden, so whatever must happen then has to happen at once.
class BrowserPage {
public:
#if defined(__EMSCRIPTEN__)
    static constexpr bool kInBrowser = true;
#else
    static constexpr bool kInBrowser = false;
#endif

    struct Hooks {
        /// The page was hidden (true: tab switched, phone locked, page closed) or shown (false).
        std::function<void(bool hidden)> onHidden;
        /// The browser's back gesture or button.
        std::function<void()> onBack;
        /// The tilt the game's input holds now, in g (the page can show it; the browser test
        /// checks that device motion gets there).
        std::function<float()> tiltSeen;
        /// The offline worker holds a newer version of the game, waiting for `ApplyUpdate`.
        std::function<void()> onUpdateReady;
        /// The player chose a file in the picker `PickFile` opened.
        std::function<void(std::string name, std::string text)> onFilePicked;
        /// Copies to the lasting store fail (true; the page keeps trying) or work again (false).
        std::function<void(bool failing)> onStoreFailing;
        /// Something the player is to hear once about the store: 0 the browser clears unvisited
        /// sites' saves unless the game is on the home screen, 1 it may clear them when short of
        /// space.
        std::function<void(int notice)> onStoreNotice;
        /// The page's WebGL context was lost (true: nothing drawn shows, every texture is gone)
        /// or given back, empty (false).
        std::function<void(bool lost)> onDrawingLost;
    };

    /// Listens to the page; one page object at a time.
    explicit BrowserPage(Hooks hooks);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// The latest sideways acceleration from the browser's device motion, in units of standard
    /// gravity, positive when the phone is tilted to the right; empty until the first reading.
    std::optional<float> TiltG() const {
        return m_tiltG;
    }
    /// The page's safe-area insets (notch, gesture bar) in CSS px.
    SafeAreaInsets SafeAreaCssPx() const;
    /// CSS px per canvas pixel's worth of window: the device pixel ratio.
    static float DevicePixelRatio();

    /// Starts copying the page's files to the browser's lasting store (IndexedDB). Calls while a
    /// copy runs are folded into one more copy after it, so the newest files always get there.
    static void PersistFiles();
    /// Asks for device motion where the browser wants the player's permission first; called on
    /// the tap that chooses tilt steering (the browser only asks during a tap).
    static void RequestMotion();
    /// Once the saves are in the store, lets the waiting version take over and reloads the page.
    static void ApplyUpdate();
    /// Once the saves are in the store, reloads the page.
    static void Restart();
    /// Asks for the screen wake lock (true) or lets it go; the page asks again after being hidden.
    static void KeepAwake(bool awake);
    /// Downloads `text` as a file called `name`.
    static void OfferFile(const std::string& name, const std::string& text);
    /// Opens the browser's file picker; the chosen file reaches `Hooks::onFilePicked`.
    static void PickFile();
    /// Runs `remake` (SDL's renderer made again on the canvas) without emscripten taking SDL's
    /// input listeners off the canvas along with the old WebGL context.
    static void KeepingCanvasListeners(const std::function<void()>& remake);

private:
    void OnHidden(bool hidden) const;
    void OnBack() const;
    float TiltSeen() const {
        return m_hooks.tiltSeen ? m_hooks.tiltSeen() : 0.0f;
    }
    void OnMotion(float tiltG) {
        m_tiltG = tiltG;
    }
    void OnUpdateReady() const;
    /// Room for a picked file's name and text, each with its terminating zero.
    char* FileBuffer(std::size_t nameBytes, std::size_t textBytes);
    void OnFilePicked();
    void OnStoreFailing(bool failing) const;
    void OnStoreNotice(int notice) const;
    void OnDrawingLost(bool lost) const;

    Hooks m_hooks;
    std::optional<float> m_tiltG;
    std::string m_fileBuffer;
    std::size_t m_fileNameBytes = 0;

    friend struct BrowserPageEvents;
};

} // namespace eng
