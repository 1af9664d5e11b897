/*
 * Lays a set of screenshot files out as one grid of equal thumbnails and saves it as a PNG. Write
 * loads the files through LoadShot, takes the cell height from the first picture loaded, then
 * scales each picture into its cell, left to right and top to bottom.
 */
#include "tools/screens/ContactSheet.h"

#include "engine/render/PngFile.h"

#include <SDL2/SDL_image.h>

#include <memory>

namespace Torvik::Aeloria {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A missing or unreadable file gives a null pointer, which Write drops, so later shots move up and
// leave no gap.
SurfacePtr LoadShot(const std::filesystem::path& path) {
    return {std::filesystem::exists(path) ? IMG_Load(path.string().c_str()) : nullptr, &SDL_FreeSurface};
}

} // namespace

eng::Check ContactSheet::Write(const std::vector<std::filesystem::path>& shots,
                               const std::filesystem::path& sheet, int columns, int thumbWidth) {
    std::vector<SurfacePtr> pictures;
    for (const std::filesystem::path& shot : shots) {
        if (SurfacePtr picture = LoadShot(shot)) {
            pictures.push_back(std::move(picture));
        }
    }
    // Must come before the size arithmetic, which reads the first picture and divides by columns.
    if (pictures.empty() || columns < 1 || thumbWidth < 1) {
        return eng::Error(sheet.string(), "no screenshots to put on it");
    }
    // Every shot of one tour has the size of its screen.
    const int thumbHeight = thumbWidth * pictures.front()->h / pictures.front()->w;
    // Rounds up so that a part-filled last row gets its space: 7 pictures in 6 columns give (7 +
    // 5) / 6 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, thumbWidth * columns, thumbHeight * rows, 32,
                                                  SDL_PIXELFORMAT_ARGB8888),
                   &SDL_FreeSurface);
    if (!out) {
        return eng::Error(sheet.string(), SDL_GetError());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Rect place{static_cast<int>(i % columns) * thumbWidth,
                       static_cast<int>(i / columns) * thumbHeight, thumbWidth, thumbHeight};
        SDL_BlitScaled(pictures[i].get(), nullptr, out.get(), &place);
    }
    return eng::PngFile::Save(out.get(), sheet.string());
}

} // namespace Torvik::Aeloria
