#pragma once

#include <string>

namespace eng {

/// Paths that content files give for other content files (pictures, sounds). They are read
/// relative to the content folder and must stay inside it, so that a content file can never make
/// the game read elsewhere on the machine.
class ContentPath {
public:
    /// True for a relative path with no root and no ".." part ("sounds/jump.wav"); false for
    /// "", "/etc/passwd" or "art/../../secret" (and, where paths have them, "C:art.svg").
    [[nodiscard]] static bool IsInside(const std::string& path);
};

} // namespace eng
