#pragma once

#include "engine/core/Math.h"
#include "engine/render/ColourVision.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class World;
} // namespace eng

namespace Torvik::Aeloria {

class GameApp;

/// Looks at a frame as a viewer with a red-green dichromacy sees it and measures how far each
/// hazard on it (a trap, an enemy, a breakable platform) stands out from what is around it.
///
/// The measure is the WCAG contrast ratio between the hazard's darkest or lightest parts (the
/// 5th and 95th percentiles of luminance inside its box, whichever stands out more) and the median
/// luminance of a ring around the box (the platform under it and the backdrop). Luminance, not hue:
/// a dichromat loses the red-green axis, and what is left to tell a shape by is mostly lightness.
class HazardContrast {
public:
    /// WCAG 2.1's least contrast for graphical objects that must be seen to be understood (1.4.11).
    static constexpr float kLeastContrast = 3.0f;

    struct Hazard {
        std::string name;
        /// The drawn picture's box in the frame, output px, y down.
        SDL_Rect box{};
    };
    struct Finding {
        std::string hazard;
        eng::ColourVision::Deficiency deficiency{};
        float contrast = 0.0f;
    };
    /// A frame's pixels, 0xAARRGGBB, row after row.
    struct Frame {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
    };

    /// The last frame `game` drew (headless runs only; empty otherwise).
    static Frame LastFrame(GameApp& game);
    /// The hazards whose pictures lie wholly within the frame.
    static std::vector<Hazard> OnScreen(GameApp& game, const Frame& frame);
    /// `frame` as `deficiency` sees it.
    static Frame Simulated(const Frame& frame, eng::ColourVision::Deficiency deficiency);
    /// The contrast of the box against its ring in a simulated frame.
    static float Contrast(const Frame& seen, const SDL_Rect& box);
    /// Every hazard of the frame under both deficiencies.
    static std::vector<Finding> Measure(GameApp& game);
    /// Writes `frame` as a PNG; false (reported) when it cannot.
    static bool Write(const Frame& frame, const std::string& path);
    /// "deuteranopia" or "protanopia".
    static const char* Name(eng::ColourVision::Deficiency deficiency);
};

} // namespace Torvik::Aeloria
