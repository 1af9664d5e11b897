#include "engine/render/PictureProblem.h"

#include "engine/render/SvgSize.h"
#include "engine/system/FileReader.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

std::string PictureProblem(const std::filesystem::path& file) {
    const FileReader::Result read = FileReader::Read(file);
    if (!read.Ok()) {
        return read.reason;
    }
    if (read.text.empty()) {
        return "the file is empty";
    }
    const std::string extension = LowerExtension(file);
    const bool svg = extension == ".svg";
    // What the renderer asks first; a picture that answers it is rasterised at the asked size.
    if (const std::optional<Vec2> size = svg ? SvgSize(file) : std::nullopt;
        size && size->x >= 1.0f && size->y >= 1.0f) {
        return {};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    if (!stream) {
        return std::string("cannot be read as a picture (") + SDL_GetError() + ")";
    }
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(stream, 1, 1)
                               : IMG_LoadTyped_RW(stream, 0, extension.empty() ? "" : extension.c_str() + 1);
    SDL_RWclose(stream);
    if (!surface) {
        return std::string("is not a picture the renderer can draw (") + IMG_GetError() + ")";
    }
    SDL_FreeSurface(surface);
    return {};
}

} // namespace eng
