#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace synth {

/// Renders every clip of the catalogs and writes them under `contentDir`: effects as
/// sounds/<name>.ogg (mono), loops as music/<name>.ogg, and the manifest sounds/sounds.json. One line per
/// file goes to `log`. Returns false with `error` naming the file and the reason at the first failure.
bool WriteAllClips(const std::filesystem::path& contentDir, std::ostream& log, std::string& error);

/// Writes `bytes` to `path` through a temporary file renamed over it, so a failed run never leaves a
/// half-written clip. Returns false with `error` naming the file and the reason.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes, std::string& error);

} // namespace synth
