#include "engine/render/PngFile.h"

#include "engine/platform/OutputFile.h"

#include <SDL2/SDL_image.h>

namespace eng {
namespace {

std::string& BytesOf(SDL_RWops* stream) {
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}

Sint64 SizeOfBytes(SDL_RWops* stream) {
    return static_cast<Sint64>(BytesOf(stream).size());
}

// The encoder only appends; seeking stays at the end.
Sint64 SeekToEnd(SDL_RWops* stream, Sint64, int) {
    return SizeOfBytes(stream);
}

std::size_t ReadNothing(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

std::size_t AppendBytes(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    BytesOf(stream).append(static_cast<const char*>(data), size * count);
    return count;
}

int FreeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

/// An SDL stream that appends whatever is written to it to `bytes`.
SDL_RWops* StreamInto(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = SizeOfBytes;
    stream->seek = SeekToEnd;
    stream->read = ReadNothing;
    stream->write = AppendBytes;
    stream->close = FreeStream;
    return stream;
}

} // namespace

Check PngFile::Save(SDL_Surface* picture, const std::string& path) {
    std::string bytes;
    SDL_RWops* stream = StreamInto(bytes);
    if (!picture || !stream) {
        return Error(path, "cannot encode the picture");
    }
    // The stream is closed (and freed) by the encoder.
    if (IMG_SavePNG_RW(picture, stream, 1) != 0) {
        return Error(path, "cannot encode the picture", IMG_GetError());
    }
    return OutputFile::WriteWhole(path, bytes);
}

} // namespace eng
