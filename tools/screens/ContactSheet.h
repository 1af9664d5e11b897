#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <vector>

namespace Torvik::Aeloria {

/// Many screenshots on one picture, to look a language's screens over at a glance.
class ContactSheet {
public:
    /// The pictures of `shots` that exist, each shrunk to `thumbWidth` px across, in rows of
    /// `columns`, written as a PNG to `sheet`.
    [[nodiscard]] static eng::Check Write(const std::vector<std::filesystem::path>& shots,
                                          const std::filesystem::path& sheet, int columns = 6,
                                          int thumbWidth = 270);
};

} // namespace Torvik::Aeloria
