#pragma once

#include <string>

namespace eng {

/// Paths that content files give for other content files (pictures, sounds). They are read
/// relative to the content folder and must stay inside it, so that a content file can never make
/// the game read elsewhere on the machine.
class ContentPath {
public:
    /// True for a relative path with no root and no ".." part ("sounds/jump.wav"); false for
    /// "/etc/passwd", "C:art.svg" or "art/../../secret".
    static bool IsInside(const std::string& path);
};

} // namespace eng
