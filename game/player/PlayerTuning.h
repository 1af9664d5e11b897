#pragma once

namespace Torvik::Aeloria {

/// The recommended values of the character templates and of the gameplay scene's settings.
/// They are chosen together: a bounce climbs higher than the widest vertical gap between two
/// platforms, and the sideways speed crosses the widest horizontal gap within one bounce.
struct PlayerTuning {
    /// The world's gravity, units per second squared (Box2D's default).
    static constexpr float kWorldGravity = 9.81f;
    /// The character body's gravity scale.
    static constexpr float kGravityScale = 2.0f;
    /// Upward speed of every bounce, units per second.
    static constexpr float kJumpForce = 11.0f;
    /// Sideways speed of touch steering, units per second.
    static constexpr float kMoveSpeed = 7.0f;
    /// Units per second of sideways speed per unit of standard gravity of tilt.
    static constexpr float kRotCtrSpeed = 14.0f;

    /// Platforms placed above the first one when the run is set up: a view (16 units high) full.
    static constexpr int kStartingPlatform = 10;
    /// Margin between a platform's x and each side edge of the 9-unit-wide view.
    static constexpr float kXSpawnOffset = 1.5f;
    /// Smallest and largest vertical gap between consecutive platforms, both included.
    static constexpr float kMinYSpawnPos = 1.2f;
    static constexpr float kMaxYSpawnPos = 2.4f;

    /// Seconds of play from the first jump in which nothing can kill the character.
    static constexpr float kOpeningSeconds = 5.0f;
    /// How far an opening platform lies at most to either side of the first one: the slabs of the
    /// opening overlap, so a bounce that is barely steered, or misses, still lands.
    static constexpr float kOpeningReach = 1.5;

    /// How high a bounce carries the character above the platform it left: v² / (2 g).
    static constexpr float BouncePeak() {
        return kJumpForce * kJumpForce / (2.0f * kWorldGravity * kGravityScale);
    }
    /// Seconds from one bounce to the next landing at the same height: 2 v / g.
    static constexpr float BounceTime() { return 2.0f * kJumpForce / (kWorldGravity * kGravityScale); }
    /// The opening climb, units above the first platform: each bounce climbs at most a peak, so
    /// in the opening seconds the character lands at most this many peaks up, and the bounce it is
    /// in then reaches one peak higher.
    static constexpr float OpeningHeight() {
        int bounces = static_cast<int>(kOpeningSeconds / BounceTime());
        if (static_cast<float>(bounces) * BounceTime() < kOpeningSeconds) {
            ++bounces;
        }
        return static_cast<float>(bounces + 1) * BouncePeak();
    }
};

// About 3.1 units: the widest gap leaves more than half a unit to spare.
static_assert(PlayerTuning::BouncePeak() - PlayerTuning::kMaxYSpawnPos >= 0.5f,
              "a bounce must clear the widest vertical gap between platforms with margin");
static_assert(PlayerTuning::kMinYSpawnPos <= PlayerTuning::kMaxYSpawnPos);

} // namespace Torvik::Aeloria
