#pragma once

#include <filesystem>
#include <string>

namespace eng {

/// Why the renderer could not draw the picture file `file`, found the way the renderer loads it:
/// read through `FileReader` (so a missing, special or oversized file is named as such), then an
/// SVG must give a size, from its root element (`SvgSize`) or else from SDL_image's own reading
/// of the whole picture at a 1 x 1 px raster, and any other picture must decode. Empty when it
/// can be drawn. Cheap for SVGs that state their size: only the file is read, nothing is drawn.
[[nodiscard]] std::string PictureProblem(const std::filesystem::path& file);

} // namespace eng
