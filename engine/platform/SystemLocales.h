#pragma once

#include <string>
#include <vector>

namespace eng {

/// The languages the player prefers, as the system says, most preferred first ("de-AT", "en").
class SystemLocales {
public:
    /// SDL's preferred locales: the desktop's language settings natively; in the browser SDL's
    /// emscripten back end reads `navigator.languages`. Empty when the system says nothing.
    [[nodiscard]] static std::vector<std::string> Preferred();
};

} // namespace eng
