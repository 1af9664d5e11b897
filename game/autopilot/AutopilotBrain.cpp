#include "game/autopilot/AutopilotBrain.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Torvik::Aeloria {
namespace {

struct Span {
    float left = 0.0f;
    float right = 0.0f;
    float Width() const { return right - left; }
};

/// The widest part of `surface` that lies clear of every hazard standing on it.
std::optional<Span> SafeSpan(const AutopilotView::Surface& surface, const AutopilotView& view) {
    // Kept from call to call: the autopilot decides every frame, and a steady frame allocates nothing.
    thread_local std::vector<Span> spans;
    thread_local std::vector<Span> kept;
    spans.assign(1,
                 {surface.left + AutopilotBrain::kEdgeMargin, surface.right - AutopilotBrain::kEdgeMargin});
    for (const AutopilotView::Hazard& hazard : view.hazards) {
        // Only hazards resting on (or just above) this surface matter for landing on it.
        if (hazard.bottom < surface.top - 0.3f || hazard.bottom > surface.top + 1.0f) {
            continue;
        }
        const float cutLeft = hazard.left - AutopilotBrain::kHazardMargin;
        const float cutRight = hazard.right + AutopilotBrain::kHazardMargin;
        kept.clear();
        for (const Span& span : spans) {
            if (cutRight <= span.left || cutLeft >= span.right) {
                kept.push_back(span);
                continue;
            }
            if (cutLeft > span.left) {
                kept.push_back({span.left, cutLeft});
            }
            if (cutRight < span.right) {
                kept.push_back({cutRight, span.right});
            }
        }
        spans.swap(kept);
    }
    std::optional<Span> widest;
    for (const Span& span : spans) {
        const Span limited{std::max(span.left, -view.limitX), std::min(span.right, view.limitX)};
        if (limited.Width() > 0.05f && (!widest || limited.Width() > widest->Width())) {
            widest = limited;
        }
    }
    return widest;
}

/// Seconds until the feet come down to height `top` on this bounce.
float TimeToReach(const AutopilotView& view, float top) {
    const float drop = view.feet.y - top;
    const float vy = view.velocity.y;
    const float root = std::sqrt(std::max(0.0f, vy * vy + 2.0f * view.gravity * drop));
    return (vy + root) / view.gravity;
}

} // namespace

float AutopilotBrain::Aim(const AutopilotView& view) {
    const float x = view.feet.x;
    if (view.gravity <= 0.0f) {
        return x;
    }
    const float rise = std::max(view.velocity.y, 0.0f);
    const float peak = view.feet.y + rise * rise / (2.0f * view.gravity);
    const bool falling = view.velocity.y < 0.0f;

    // The height the current bounce started from: a climb means landing above it.
    const float base = peak - view.bounceHeight;
    struct Choice {
        float top;
        float aim;
        bool inTime;
        bool climbs;
    };
    // In time beats too late; then (rising) the nearest step up beats a higher or no step;
    // then the higher surface; then the nearer aim.
    const auto better = [&](const Choice& a, const Choice& b) {
        if (a.inTime != b.inTime) {
            return a.inTime;
        }
        if (!falling && a.climbs != b.climbs) {
            return a.climbs;
        }
        if (std::abs(a.top - b.top) > 0.05f) {
            return !falling && a.climbs ? a.top < b.top : a.top > b.top;
        }
        return std::abs(a.aim - x) < std::abs(b.aim - x);
    };
    std::optional<Choice> best;
    for (const AutopilotView::Surface& surface : view.platforms) {
        // Rising, the bounce must clear a surface to come down on it; falling, every surface
        // still under the feet can be landed on (the peak is behind, it is the feet's height).
        if (falling ? surface.top > view.feet.y : surface.top > peak - kClearance) {
            continue;
        }
        const std::optional<Span> span = SafeSpan(surface, view);
        if (!span) {
            continue;
        }
        const float aim =
            std::clamp(x, span->left + kDeadband, std::max(span->left + kDeadband, span->right - kDeadband));
        const bool inTime = std::abs(aim - x) <= view.moveSpeed * TimeToReach(view, surface.top);
        const Choice choice{surface.top, aim, inTime, surface.top > base + kStepUp};
        if (!best || better(choice, *best)) {
            best = choice;
        }
    }
    return best ? best->aim : x;
}

Steer AutopilotBrain::Decide(const AutopilotView& view, float aimError) {
    const float offset = Aim(view) + aimError - view.feet.x;
    if (offset < -kDeadband) {
        return Steer::Left;
    }
    if (offset > kDeadband) {
        return Steer::Right;
    }
    return Steer::None;
}

} // namespace Torvik::Aeloria
