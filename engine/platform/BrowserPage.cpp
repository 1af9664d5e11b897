#include "engine/platform/BrowserPage.h"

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
EM_JS(double, PageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });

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
};

extern "C" {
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
}

BrowserPage::BrowserPage(Hooks hooks) : m_hooks(std::move(hooks)) {
    assert(!s_page && "one browser page at a time");
    s_page = this;
    PageListen();
}

BrowserPage::~BrowserPage() {
    PageStopListening();
    s_page = nullptr;
}

SafeAreaInsets BrowserPage::SafeAreaCssPx() const {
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

#else

BrowserPage::BrowserPage(Hooks hooks) : m_hooks(std::move(hooks)) {}

BrowserPage::~BrowserPage() = default;

SafeAreaInsets BrowserPage::SafeAreaCssPx() const {
    return {};
}

float BrowserPage::DevicePixelRatio() {
    return 1.0f;
}

void BrowserPage::PersistFiles() {}

void BrowserPage::RequestMotion() {}

#endif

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

} // namespace eng
