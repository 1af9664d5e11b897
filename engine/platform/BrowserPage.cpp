#include "engine/platform/BrowserPage.h"

#include <algorithm>
#include <cassert>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

#if defined(__EMSCRIPTEN__)

namespace {

/// The page object the page's listeners reach; cleared when it goes, so a late event finds none.
BrowserPage* s_page = nullptr;

// The page's own script (pre.js) keeps the listeners and the store's copying; these reach it.
EM_JS(void, PageListen, (), { Module.aeloriaPage.listen(); });
EM_JS(void, PageStopListening, (), { Module.aeloriaPage.stopListening(); });
EM_JS(void, PagePersistFiles, (), { Module.aeloriaPage.persistFiles(); });
EM_JS(void, PageRequestMotion, (), { Module.aeloriaPage.requestMotion(); });
EM_JS(double, PageSafeAreaInset, (int edge), { return Module.aeloriaPage.safeAreaInset(edge); });
// Falls back to 1 when the browser reports no ratio, so callers never scale by zero.
EM_JS(double, PageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, PageApplyUpdate, (), { Module.aeloriaPage.applyUpdate(); });
EM_JS(void, PageRestart, (), { Module.aeloriaPage.restart(); });
EM_JS(void, PageKeepAwake, (int awake), { Module.aeloriaPage.keepAwake(awake != 0); });
// UTF8ToString makes JavaScript copies, so both pointers need to be valid only during the call.
EM_JS(void, PageOfferFile, (const char* name, const char* text),
      { Module.aeloriaPage.offerFile(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, PagePickFile, (), { Module.aeloriaPage.pickFile(); });
// Deleting a WebGL context makes emscripten drop every listener on its canvas, SDL's touch and
// key listeners among them; while the renderer is made again the deletion leaves them be.
EM_JS(void, PageKeepCanvasListeners, (int keep), {
    if (keep) {
        Module.aeloriaDropListeners = JSEvents.removeAllHandlersOnTarget;
        JSEvents.removeAllHandlersOnTarget = function(){};
    } else if (Module.aeloriaDropListeners) {
        JSEvents.removeAllHandlersOnTarget = Module.aeloriaDropListeners;
        Module.aeloriaDropListeners = null;
    }
});

} // namespace

/// The page's listeners call in here.
struct BrowserPageEvents {
    static void Hidden(bool hidden) {
        if (s_page) {
            s_page->OnHidden(hidden);
        }
    }
    static void Back() {
        if (s_page) {
            s_page->OnBack();
        }
    }
    static void Motion(float tiltG) {
        if (s_page) {
            s_page->OnMotion(tiltG);
        }
    }
    static float TiltSeen() { return s_page ? s_page->TiltSeen() : 0.0f; }
    static void UpdateReady() {
        if (s_page) {
            s_page->OnUpdateReady();
        }
    }
    static char* FileBuffer(std::size_t nameBytes, std::size_t textBytes) {
        return s_page ? s_page->FileBuffer(nameBytes, textBytes) : nullptr;
    }
    static void FilePicked() {
        if (s_page) {
            s_page->OnFilePicked();
        }
    }
    static void StoreFailing(bool failing) {
        if (s_page) {
            s_page->OnStoreFailing(failing);
        }
    }
    static void StoreNotice(int notice) {
        if (s_page) {
            s_page->OnStoreNotice(notice);
        }
    }
    static void DrawingLost(bool lost) {
        if (s_page) {
            s_page->OnDrawingLost(lost);
        }
    }
};

extern "C" {
// C linkage keeps these names unmangled and EMSCRIPTEN_KEEPALIVE stops the linker from dropping
// them, as no C++ code calls them. The page's script finds them by name, so a rename has to be
// made there too.
EMSCRIPTEN_KEEPALIVE void aeloria_page_hidden(int hidden) {
    BrowserPageEvents::Hidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_back() {
    BrowserPageEvents::Back();
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_motion(float tiltG) {
    BrowserPageEvents::Motion(tiltG);
}
EMSCRIPTEN_KEEPALIVE float aeloria_page_tilt_seen() {
    return BrowserPageEvents::TiltSeen();
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_update_ready() {
    BrowserPageEvents::UpdateReady();
}
EMSCRIPTEN_KEEPALIVE char* aeloria_page_file_buffer(int nameBytes, int textBytes) {
    // Both sizes include the terminating zero, so even an empty text needs 1. Negative sizes are
    // refused before the cast, which would turn -1 into an enormous size_t. The script gets null
    // here and must not write.
    if (nameBytes <= 0 || textBytes <= 0) {
        return nullptr;
    }
    return BrowserPageEvents::FileBuffer(static_cast<std::size_t>(nameBytes),
                                         static_cast<std::size_t>(textBytes));
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_file_picked() {
    BrowserPageEvents::FilePicked();
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_store_failing(int failing) {
    BrowserPageEvents::StoreFailing(failing != 0);
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_store_notice(int notice) {
    BrowserPageEvents::StoreNotice(notice);
}
EMSCRIPTEN_KEEPALIVE void aeloria_page_drawing_lost(int lost) {
    BrowserPageEvents::DrawingLost(lost != 0);
}
}

BrowserPage::BrowserPage(Hooks hooks) : m_hooks(std::move(hooks)) {
    assert(!s_page && "one browser page at a time");
    // Registered before listening starts, so an event raised straight away already finds the page;
    // the destructor goes in the opposite order.
    s_page = this;
    PageListen();
}

BrowserPage::~BrowserPage() {
    PageStopListening();
    s_page = nullptr;
}

SafeAreaInsets BrowserPage::SafeAreaCssPx() const {
    // Edges 0 to 3 fill the members of SafeAreaInsets in their declared order, so the script's
    // edge numbering has to match that order.
    return {static_cast<float>(PageSafeAreaInset(0)), static_cast<float>(PageSafeAreaInset(1)),
            static_cast<float>(PageSafeAreaInset(2)), static_cast<float>(PageSafeAreaInset(3))};
}

float BrowserPage::DevicePixelRatio() {
    return static_cast<float>(PageDevicePixelRatio());
}

void BrowserPage::PersistFiles() {
    PagePersistFiles();
}

void BrowserPage::RequestMotion() {
    PageRequestMotion();
}

void BrowserPage::ApplyUpdate() {
    PageApplyUpdate();
}

void BrowserPage::Restart() {
    PageRestart();
}

void BrowserPage::KeepAwake(bool awake) {
    PageKeepAwake(awake ? 1 : 0);
}

void BrowserPage::OfferFile(const std::string& name, const std::string& text) {
    PageOfferFile(name.c_str(), text.c_str());
}

void BrowserPage::PickFile() {
    PagePickFile();
}

void BrowserPage::KeepingCanvasListeners(const std::function<void()>& remake) {
    // The old WebGL context must be deleted inside remake, between these two calls, for its canvas
    // listeners to survive.
    PageKeepCanvasListeners(1);
    remake();
    PageKeepCanvasListeners(0);
}

#else

// The hooks are stored, but there is no page here to raise them.
BrowserPage::BrowserPage(Hooks hooks) : m_hooks(std::move(hooks)) {}

BrowserPage::~BrowserPage() = default;

SafeAreaInsets BrowserPage::SafeAreaCssPx() const {
    return {};
}

// A ratio of 1 leaves sizes unchanged when they are scaled by it.
float BrowserPage::DevicePixelRatio() {
    return 1.0f;
}

void BrowserPage::PersistFiles() {}

void BrowserPage::RequestMotion() {}

void BrowserPage::ApplyUpdate() {}

void BrowserPage::Restart() {}

void BrowserPage::KeepAwake(bool) {}

void BrowserPage::OfferFile(const std::string&, const std::string&) {}

void BrowserPage::PickFile() {}

// The work still has to be done without a browser, so callers need no platform check of their own.
void BrowserPage::KeepingCanvasListeners(const std::function<void()>& remake) {
    remake();
}

#endif

// Hooks are optional: calling an empty std::function throws, so this handler and the ones below
// skip a hook that was not set.
void BrowserPage::OnHidden(bool hidden) const {
    if (m_hooks.onHidden) {
        m_hooks.onHidden(hidden);
    }
}

void BrowserPage::OnBack() const {
    if (m_hooks.onBack) {
        m_hooks.onBack();
    }
}

void BrowserPage::OnUpdateReady() const {
    if (m_hooks.onUpdateReady) {
        m_hooks.onUpdateReady();
    }
}

void BrowserPage::OnStoreFailing(bool failing) const {
    if (m_hooks.onStoreFailing) {
        m_hooks.onStoreFailing(failing);
    }
}

void BrowserPage::OnStoreNotice(int notice) const {
    if (m_hooks.onStoreNotice) {
        m_hooks.onStoreNotice(notice);
    }
}

void BrowserPage::OnDrawingLost(bool lost) const {
    if (m_hooks.onDrawingLost) {
        m_hooks.onDrawingLost(lost);
    }
}

// Lays out name and text back to back in one block. For "a.txt" and "hi" the sizes are 6 and 3: 9
// bytes, with the text starting at offset 6. The pointer is good until the next call or until
// OnFilePicked empties the buffer.
char* BrowserPage::FileBuffer(std::size_t nameBytes, std::size_t textBytes) {
    m_fileNameBytes = nameBytes;
    m_fileBuffer.assign(nameBytes + textBytes, '\0');
    return m_fileBuffer.data();
}

void BrowserPage::OnFilePicked() {
    // Each part ends at its first zero: the page wrote both with their terminators.
    std::string name(m_fileBuffer.c_str());
    // The minimum keeps the offset inside the buffer. If a pick is reported again after the buffer
    // was emptied, the old name size of 6 is cut to 0 and the text comes out empty.
    std::string text(m_fileBuffer.c_str() + std::min(m_fileNameBytes, m_fileBuffer.size()));
    // Name and text are separate copies by now, so the buffer is given up before the hook runs;
    // the hook may then open another pick, and a large file does not stay in memory twice.
    m_fileBuffer.clear();
    m_fileBuffer.shrink_to_fit();
    if (m_hooks.onFilePicked) {
        m_hooks.onFilePicked(std::move(name), std::move(text));
    }
}

} // namespace eng
