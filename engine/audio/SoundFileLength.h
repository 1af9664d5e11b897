#pragma once

#include "engine/core/Result.h"

#include <string>

namespace eng {

/// The playing time of a WAV or Ogg Vorbis file in seconds, read without an audio device.
/// Refused with the reason when the file is missing, damaged or of another kind.
[[nodiscard]] Result<double> SoundFileLength(const std::string& path);

/// True when `path` names an Ogg file (by its extension, in any case): the music, whose decoding
/// the back ends leave to the first play.
bool IsOggFileName(const std::string& path);

} // namespace eng
