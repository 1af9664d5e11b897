/*
 * Builds a world that renders into memory and gives tests the means to read and compare the
 * resulting pixels. The constructor wires the texture cache and the off-screen surface into the
 * renderer and keeps plain pointers to them for the tests, so those pointers must not be used once
 * the scene is gone. PixelAt and Near check single colours within a tolerance, while Compare and
 * Describe measure two whole frames and turn the result into a failure message.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace eng::test {

/// A world that draws into an off-screen picture, with a main camera at the origin.
struct HeadlessScene {
    explicit HeadlessScene(int width = 540, int height = 960, std::string contentRoot = {}) {
        auto offscreen = std::make_unique<OffscreenSurface>(width, height);
        // The pointer is taken before the move below empties `offscreen`; from then on the surface
        // belongs to the renderer's side.
        surface = offscreen.get();
        textures = &world.AddService<TextureCache>(std::move(contentRoot));
        renderer = &world.AddService<Renderer>(*textures, std::move(offscreen));
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }

    World world;
    OffscreenSurface* surface = nullptr;
    TextureCache* textures = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

using Rgb = std::array<int, 3>;

/// The colour of one pixel of `surface` (any format SDL reads).
inline Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and can exceed width times 4, so rows are stepped by it. x and y are
    // not checked and must lie inside the surface. A value of 0xFF102030 gives {16, 32, 48}; alpha
    // is dropped.
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    SDL_FreeSurface(argb);
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

/// True when each channel is within `tolerance` of the expected one.
inline bool Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

/// How far two frames are apart: the largest difference of any channel, and where.
struct FrameDifference {
    int largest = 0;
    int x = 0;
    int y = 0;
    // Counted from the lowest byte: in ARGB8888, 0 is blue and 3 is alpha.
    int channel = 0;
    // Pixels with at least one differing channel, so a pixel that differs in all four counts once.
    long differing = 0;
};

/// Two frames of the same size and format, channel by channel.
inline FrameDifference Compare(SDL_Surface* a, SDL_Surface* b) {
    FrameDifference difference;
    // The bounds come from `a` alone and pixels are read as 32-bit values, so `b` must be at least
    // as large and both need 4 bytes per pixel.
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rowB = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            bool differs = false;
            for (int channel = 0; channel < 4; ++channel) {
                const int delta = std::abs(static_cast<int>((rowA[x] >> (channel * 8)) & 0xff) -
                                           static_cast<int>((rowB[x] >> (channel * 8)) & 0xff));
                differs = differs || delta > 0;
                if (delta > difference.largest) {
                    // Only a strictly larger delta gets here, so a tie keeps the first place found
                    // in row order. The running count is passed along because the assignment
                    // replaces the whole struct.
                    difference = {delta, x, y, channel, difference.differing};
                }
            }
            difference.differing += differs ? 1 : 0;
        }
    }
    return difference;
}

inline std::string Describe(const FrameDifference& difference) {
    std::ostringstream text;
    text << "largest difference " << difference.largest << " (channel " << difference.channel << ") at "
         << difference.x << ", " << difference.y << "; " << difference.differing << " px differ";
    return text.str();
}

} // namespace eng::test
