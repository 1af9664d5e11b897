/*
 * Copies the last drawn frame, finds the boxes of the hazards in it and compares the luminance
 * inside each box with that of a ring around it. Measure runs the whole path: LastFrame, OnScreen,
 * then Simulated and Contrast for each deficiency. The boxes come from the live world and camera
 * while the pixels come from the frame already drawn, so both must belong to the same moment: take
 * them before the game steps on. Nothing is kept between calls.
 */
#include "tools/screens/HazardContrast.h"

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameEnums.h"
#include "game/world/Platform.h"

#include <algorithm>

namespace Torvik::Aeloria {
namespace {

using Deficiency = eng::ColourVision::Deficiency;

/// The ring reaches this share of the box's smaller side past each edge.
constexpr float kRingShare = 0.35f;
/// The HUD's band dims the top of the screen (as far as under the goal meter): what climbs
/// through it is seen through glass and measured once it is out.
constexpr float kHudBandShare = 0.12f;

/// The picture's bounds with those of its drawn children (a hazard's rim).
eng::Rect DrawnBounds(const eng::SpriteRenderer& sprite) {
    eng::Rect bounds = sprite.Bounds();
    const eng::Transform& transform = sprite.Owner().GetTransform();
    // Direct children only; a child that is inactive, has no sprite or is fully transparent leaves
    // the box as it was.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const eng::SpriteRenderer* child = transform.Child(i).Owner().GetComponent<eng::SpriteRenderer>();
        if (!child || !child->Owner().ActiveInHierarchy() || child->color.a <= 0.0f) {
            continue;
        }
        const eng::Rect more = child->Bounds();
        // The far edges are worked out before x and y move, since the old width counts from the
        // old x. A box at x 0, width 2, joined with a child at x -1, width 4, has its right edge
        // at 3 and becomes x -1, width 4.
        const float right = std::max(bounds.x + bounds.width, more.x + more.width);
        const float top = std::max(bounds.y + bounds.height, more.y + more.height);
        bounds.x = std::min(bounds.x, more.x);
        bounds.y = std::min(bounds.y, more.y);
        bounds.width = right - bounds.x;
        bounds.height = top - bounds.y;
    }
    return bounds;
}

// Each cast keeps the lowest byte, so the shifts pick out red, green and blue in turn; alpha is
// ignored.
float LuminanceOf(std::uint32_t argb) {
    return eng::ColourVision::Luminance({eng::ColourVision::ToLinear(static_cast<std::uint8_t>(argb >> 16)),
                                         eng::ColourVision::ToLinear(static_cast<std::uint8_t>(argb >> 8)),
                                         eng::ColourVision::ToLinear(static_cast<std::uint8_t>(argb))});
}

// Reorders `values`, which suits callers that need only the set of them; an empty list gives 0.
float Percentile(std::vector<float>& values, float share) {
    if (values.empty()) {
        return 0.0f;
    }
    // The index is cut down to a whole number: a share of 0.5 over 10 values gives 4.5, so index
    // 4, the fifth smallest.
    const auto at = static_cast<std::ptrdiff_t>(share * static_cast<float>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

// Traps and enemies count by their tag; a platform counts only when its type is Breakable.
bool IsMeasuredHazard(const eng::GameObject& object) {
    if (object.CompareTag(ToString(GameTag::Trap)) || object.CompareTag(ToString(GameTag::Enemy))) {
        return true;
    }
    const Platform* platform = object.GetComponent<Platform>();
    return platform && platform->type == GameObjectType::Breakable;
}

} // namespace

HazardContrast::Frame HazardContrast::LastFrame(GameApp& game) {
    Frame frame;
    const eng::RenderSurface* surface = game.Context().application->GetRenderer().Surface();
    SDL_Surface* pixels = surface ? surface->MemoryPixels() : nullptr;
    // The rows are read below as 32-bit values, so a surface of another pixel size yields an empty
    // frame.
    if (!pixels || pixels->format->BytesPerPixel != 4) {
        return frame;
    }
    frame.width = pixels->w;
    frame.height = pixels->h;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    SDL_LockSurface(pixels);
    for (int y = 0; y < frame.height; ++y) {
        // The pitch is in bytes and can be larger than width * 4, so each row's start is found on
        // a byte pointer.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        for (int x = 0; x < frame.width; ++x) {
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            // Goes through the surface's own format, so the stored pixels are 0xAARRGGBB whatever
            // its channel order, with alpha set to opaque.
            SDL_GetRGB(row[x], pixels->format, &r, &g, &b);
            frame.pixels[static_cast<std::size_t>(y * frame.width + x)] =
                0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
                b;
        }
    }
    SDL_UnlockSurface(pixels);
    return frame;
}

std::vector<HazardContrast::Hazard> HazardContrast::OnScreen(GameApp& game, const Frame& frame) {
    std::vector<Hazard> hazards;
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera || frame.pixels.empty()) {
        return hazards;
    }
    const eng::Letterbox& letterbox = game.Context().application->GetRenderer().GetLetterbox();
    for (const eng::SpriteRenderer* sprite : game.GetWorld().FindComponents<eng::SpriteRenderer>()) {
        const eng::GameObject& owner = sprite->Owner();
        if (!owner.ActiveInHierarchy() || !sprite->IsEnabled() || sprite->color.a <= 0.0f ||
            !IsMeasuredHazard(owner)) {
            continue;
        }
        const eng::Rect bounds = DrawnBounds(*sprite);
        // On a screen 1000 high, a picture from y 100 to y 180 lies between rows 820 and 900
        // before the letterbox is applied, so the high corner supplies the top of the box and the
        // low corner its bottom.
        const eng::Vec2 low = camera->WorldToScreenPoint({bounds.x, bounds.y});
        const eng::Vec2 high =
            camera->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height});
        // Screen points are y up; the frame's rows run down.
        const eng::Vec2 topLeft = letterbox.ToOutput({low.x, eng::Screen::Height() - high.y});
        const eng::Vec2 bottomRight = letterbox.ToOutput({high.x, eng::Screen::Height() - low.y});
        const SDL_Rect box{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                           static_cast<int>(bottomRight.x - topLeft.x),
                           static_cast<int>(bottomRight.y - topLeft.y)};
        // Must match the ring in Contrast, or the room checked here is not the area measured
        // there. A 40 by 30 box gives 10.5, cut to 10, plus 1: 11 px. The added 1 keeps a ring
        // around even the smallest box.
        const int ring = static_cast<int>(kRingShare * static_cast<float>(std::min(box.w, box.h))) + 1;
        const int bandBottom = static_cast<int>(kHudBandShare * static_cast<float>(frame.height));
        // The ring as well as the box must fit in the frame and below the HUD's band, which ends
        // at row 230 in a frame 1920 high. Boxes under 4 px on a side are left out.
        if (box.w < 4 || box.h < 4 || box.x - ring < 0 || box.y - ring < bandBottom ||
            box.x + box.w + ring > frame.width || box.y + box.h + ring > frame.height) {
            continue;
        }
        hazards.push_back({owner.Name(), box});
    }
    return hazards;
}

HazardContrast::Frame HazardContrast::Simulated(const Frame& frame, Deficiency deficiency) {
    // Works on a copy, so Measure can start from the same unaltered frame for each deficiency.
    Frame seen = frame;
    for (std::uint32_t& pixel : seen.pixels) {
        pixel = eng::ColourVision::Simulate(pixel, deficiency);
    }
    return seen;
}

float HazardContrast::Contrast(const Frame& seen, const SDL_Rect& box) {
    const int ring = static_cast<int>(kRingShare * static_cast<float>(std::min(box.w, box.h))) + 1;
    std::vector<float> inside;
    std::vector<float> around;
    // Boxes from OnScreen already have room for their ring; the clamping keeps the reads inside
    // the frame for other boxes.
    for (int y = std::max(0, box.y - ring); y < std::min(seen.height, box.y + box.h + ring); ++y) {
        for (int x = std::max(0, box.x - ring); x < std::min(seen.width, box.x + box.w + ring); ++x) {
            // The far edges are exclusive: a box at x 10, 4 wide, covers columns 10 to 13.
            const bool within = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            (within ? inside : around)
                .push_back(LuminanceOf(seen.pixels[static_cast<std::size_t>(y * seen.width + x)]));
        }
    }
    const float background = Percentile(around, 0.5f);
    const float dark = Percentile(inside, 0.05f);
    const float light = Percentile(inside, 0.95f);
    // Either end may carry the shape. By the WCAG formula, a background of 0.2 gives 5 against a
    // dark part of 0 (0.25 / 0.05) and 2 against a light part of 0.45 (0.5 / 0.25), so the result
    // is 5.
    return std::max(eng::ColourVision::ContrastRatio(dark, background),
                    eng::ColourVision::ContrastRatio(light, background));
}

std::vector<HazardContrast::Finding> HazardContrast::Measure(GameApp& game) {
    std::vector<Finding> findings;
    const Frame frame = LastFrame(game);
    const std::vector<Hazard> hazards = OnScreen(game, frame);
    // The boxes are found once and reused, as the simulation changes colours and not positions.
    // Findings come grouped by deficiency: with 3 hazards, the first 3 are deuteranopia and the
    // next 3 protanopia.
    for (const Deficiency deficiency : {Deficiency::Deuteranopia, Deficiency::Protanopia}) {
        const Frame seen = Simulated(frame, deficiency);
        for (const Hazard& hazard : hazards) {
            findings.push_back({hazard.name, deficiency, Contrast(seen, hazard.box)});
        }
    }
    return findings;
}

bool HazardContrast::Write(const Frame& frame, const std::string& path) {
    // The surface borrows the frame's pixels without copying them, so `frame` must outlive it;
    // freeing the surface leaves them alone. The cast is there because SDL takes a non-const
    // pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()), frame.width,
                                           frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        eng::Log::Error("cannot hold " + path + ": " + SDL_GetError());
        return false;
    }
    // The result is held so that the surface is freed on success and failure alike before the
    // error is reported.
    const eng::Check saved = eng::PngFile::Save(surface, path);
    SDL_FreeSurface(surface);
    if (!saved) {
        eng::Log::Error(saved.Message());
    }
    return static_cast<bool>(saved);
}

// Any value other than Deuteranopia is named protanopia, which fits the two that Measure uses; a
// third would need its own case.
const char* HazardContrast::Name(Deficiency deficiency) {
    return deficiency == Deficiency::Deuteranopia ? "deuteranopia" : "protanopia";
}

} // namespace Torvik::Aeloria
