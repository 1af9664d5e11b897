/*
 * Decides whether a file is still to arrive: first from a process-wide set of announced paths,
 * then, in the browser, by asking the page's script. Outside the browser the set is the only
 * source, and the calls that steer the page do nothing.
 */
#include "engine/platform/LateFiles.h"

#include <filesystem>
#include <set>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

namespace {

std::set<std::string>& ExpectedFiles() {
    static std::set<std::string> expected;
    return expected;
}

// A lookup that fails with an error counts as not there instead of throwing, so an announced file
// is then still reported as coming.
bool IsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

#if defined(__EMSCRIPTEN__)
// The page's own script (pre.js) knows which files it fetches after the first frame.
EM_JS(int, PageIsFileComing, (const char* path),
      { return Module.aeloriaPage.isFileComing(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, PageHurryFile, (const char* path), { Module.aeloriaPage.hurryFile(UTF8ToString(path)); });
EM_JS(void, PageFirstFrameDrawn, (), { Module.aeloriaPage.firstFrameDrawn(); });
#endif

} // namespace

bool LateFiles::IsComing(const std::string& path) {
    // Paths stay in the set after their file appears, so the disk is checked on each call.
    if (ExpectedFiles().contains(path)) {
        return !IsThere(path);
    }
#if defined(__EMSCRIPTEN__)
    return PageIsFileComing(path.c_str()) != 0;
#else
    return false;
#endif
}

void LateFiles::Hurry(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    PageHurryFile(path.c_str());
#else
    (void)path;
#endif
}

void LateFiles::Expect(const std::string& path) {
    ExpectedFiles().insert(path);
}

void LateFiles::ForgetExpected() {
    ExpectedFiles().clear();
}

void LateFiles::FirstFrameDrawn() {
#if defined(__EMSCRIPTEN__)
    PageFirstFrameDrawn();
#endif
}

} // namespace eng
