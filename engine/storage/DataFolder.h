#pragma once

#include <filesystem>
#include <string>

namespace eng {

/// Where the game keeps its per-user files (the preference store).
class DataFolder {
public:
    /// The environment variable that overrides the folder when no flag does.
    static constexpr const char* kEnvironmentVariable = "AELORIA_DATA_DIR";

    /// The folder to use: `flagValue` when given (from --data-dir), else the environment variable,
    /// else the platform's per-user preference folder (SDL's preference path), else the working
    /// directory's "data" folder as a last resort. The folder is created when missing.
    static std::filesystem::path Resolve(const std::string& flagValue = "");
};

} // namespace eng
