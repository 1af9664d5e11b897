#pragma once

#include <string>

namespace eng {

/// Files the game may be asked to open before they are there. The browser build leaves some of its
/// files (the music) out of the first download and fetches them once the first frame is drawn, so
/// that a first visit downloads only what the menu needs; whatever waits for one of them asks
/// `IsComing` again later instead of refusing it. Elsewhere only files named by `Expect` come late.
class LateFiles {
public:
    /// True while `path` is not there yet but is on its way; false once it is there, and for any
    /// file that is not coming at all.
    static bool IsComing(const std::string& path);
    /// Asks for `path` before the other files still to come (something waits to play it).
    static void Hurry(const std::string& path);
    /// Announces that `path` will be written later (tests; a platform that fetches on demand).
    static void Expect(const std::string& path);
    /// Forgets every file announced by `Expect`.
    static void ForgetExpected();
    /// Tells the page the first frame is drawn: the late files may come now (browser only).
    static void FirstFrameDrawn();
};

} // namespace eng
