#pragma once

#include <filesystem>
#include <string>

namespace Torvik::Aeloria {

/// A short fingerprint of the content folder's data files (every .json below it, names and bytes),
/// so that a replay recorded against other levels, items or tuning is recognised. Art and sound
/// files, and the texts of each language (lang/), do not steer a run and are left out: a new
/// translation keeps every replay and best run.
class ContentStamp {
public:
    /// Sixteen hex digits; the same for the same data files wherever the folder lies.
    static std::string Of(const std::filesystem::path& contentDir);
};

} // namespace Torvik::Aeloria
