/*
 * Judges a path by its text alone, without reading the disk.
 */
#include "engine/core/ContentPath.h"

#include <filesystem>

namespace eng {

bool ContentPath::IsInside(const std::string& path) {
    const std::filesystem::path parts(path);
    if (path.empty() || parts.is_absolute() || parts.has_root_name() || parts.has_root_directory()) {
        return false;
    }
    // Whole parts are compared: "a..b.wav" passes, "art/../x.wav" fails.
    for (const auto& part : parts) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace eng
