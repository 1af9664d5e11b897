#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace synth {

/// Renders every clip of the catalogs and writes them under `contentDir`: effects as
/// sounds/<name>.ogg (mono), loops as music/<name>.ogg, and the manifest sounds/sounds.json. One
/// line per file goes to `log`. Refused at the first failure, naming the file and the reason.
[[nodiscard]] eng::Check WriteAllClips(const std::filesystem::path& contentDir, std::ostream& log);

/// Writes `bytes` to `path` through a temporary file renamed over it, so a failed run never leaves a
/// half-written clip. Refused, naming the file and the reason, when it cannot be written.
[[nodiscard]] eng::Check WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace synth
