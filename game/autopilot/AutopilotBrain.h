#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Torvik::Aeloria {

/// Which on-screen control the autopilot holds.
enum class Steer { None, Left, Right };

/// What the autopilot sees of a run in one frame, in world units.
struct AutopilotView {
    /// The top surface of a platform the character can land on.
    struct Surface {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    /// Something that kills a falling character: a trap, or an enemy that cannot be stomped.
    struct Hazard {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    /// The bottom centre of the character's landing collider, and its velocity.
    eng::Vec2 feet;
    eng::Vec2 velocity;
    /// Downward acceleration of the character, units per second squared (positive).
    float gravity = 0.0f;
    /// How high a bounce climbs above where it starts, units.
    float bounceHeight = 0.0f;
    /// Sideways steering speed, units per second.
    float moveSpeed = 0.0f;
    /// The character's x stays within ±`limitX`.
    float limitX = 0.0f;
    std::vector<Surface> platforms;
    std::vector<Hazard> hazards;
};

/// The autopilot's judgement: while rising, aim for the nearest platform above the one the bounce
/// started from that the bounce can still land on and that can be reached sideways in time;
/// while falling, for the highest one below the feet. It aims at the part of the surface away
/// from hazards, and steers toward it.
class AutopilotBrain {
public:
    /// Within this distance of the aim the autopilot lets go of the controls.
    static constexpr float kDeadband = 0.12f;
    /// The feet must clear a surface by this much at the bounce's peak to land on it.
    static constexpr float kClearance = 0.4f;
    /// A surface this much above the bounce's start is a step up.
    static constexpr float kStepUp = 0.3f;
    /// Keep this far from a hazard's side, and from a surface's ends.
    static constexpr float kHazardMargin = 0.45f;
    static constexpr float kEdgeMargin = 0.25f;

    /// `aimError` moves the aim that far sideways (a hand that misjudges, positive to the right).
    static Steer Decide(const AutopilotView& view, float aimError = 0.0f);
    /// Where the autopilot aims now (x), or the character's own x when it has no aim.
    static float Aim(const AutopilotView& view);
};

} // namespace Torvik::Aeloria
