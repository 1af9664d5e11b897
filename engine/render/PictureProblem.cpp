#include "engine/render/PictureProblem.h"

#include "engine/render/SvgSize.h"
#include "engine/system/FileReader.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>

#if defined(__SANITIZE_ADDRESS__)
#define AELORIA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AELORIA_LEAK_CHECKED 1
#endif
#endif
#ifdef AELORIA_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {
namespace {

/// SDL_image 2.6 keeps the parsed picture of an SVG it refuses for want of a size (16 bytes, once
/// per refused file, and a refused file stops the start): the leak checker is told to look away.
SDL_Surface* LoadSvgAtOnePixel(SDL_RWops* stream) {
#ifdef AELORIA_LEAK_CHECKED
    __lsan_disable();
#endif
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, 1, 1);
#ifdef AELORIA_LEAK_CHECKED
    __lsan_enable();
#endif
    return surface;
}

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
    if (svg && !IMG_isSVG(stream)) {
        SDL_RWclose(stream);
        return "is not a picture the renderer can draw (no SVG root element)";
    }
    SDL_Surface* surface = svg ? LoadSvgAtOnePixel(stream)
                               : IMG_LoadTyped_RW(stream, 0, extension.empty() ? "" : extension.c_str() + 1);
    SDL_RWclose(stream);
    if (!surface) {
        return std::string("is not a picture the renderer can draw (") + IMG_GetError() + ")";
    }
    SDL_FreeSurface(surface);
    return {};
}

} // namespace eng
