#pragma once

#include "engine/core/Result.h"

#include <string>

namespace eng {

/// The playing time of a WAV or Ogg Vorbis file in seconds, read without an audio device.
/// Refused with the reason when the file is missing, damaged or of another kind.
[[nodiscard]] Result<double> SoundFileLength(const std::string& path);

} // namespace eng
