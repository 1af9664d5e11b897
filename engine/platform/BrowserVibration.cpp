/*
 * Passes rumbles to the page's navigator.vibrate in an Emscripten build, where Open first asks
 * whether the page has it; any other build gets stubs and a null from Open.
 */
#include "engine/platform/BrowserVibration.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

#if defined(__EMSCRIPTEN__)

namespace {

EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate == 'function' ? 1 : 0; });
// Refused before the player's first touch; the game goes on without it.
EM_JS(void, PageVibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (ignored) {
    }
});

} // namespace

std::unique_ptr<BrowserVibration> BrowserVibration::Open() {
    if (PageCanVibrate() == 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<BrowserVibration>(new BrowserVibration());
}

void BrowserVibration::Rumble(float strength, int milliseconds) {
    // A length of 0 would cancel a pulse still running.
    if (strength > 0.0f && milliseconds > 0) {
        PageVibrate(milliseconds);
    }
}

#else

std::unique_ptr<BrowserVibration> BrowserVibration::Open() {
    return nullptr;
}

void BrowserVibration::Rumble(float, int) {}

#endif

} // namespace eng
