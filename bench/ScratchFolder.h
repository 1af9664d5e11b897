#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

/// A data folder of this process's own for one benchmark, so that runs side by side never share
/// their saves.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("aeloria-bench-" + name + "-" + std::to_string(::getpid()));
}

} // namespace bench
